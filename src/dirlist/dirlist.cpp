#include "dirlist/dirlist.h"

#include "dialogue/editor.h"
#include "dialogue/lines.h"
#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "platform/text.h"

namespace {

constexpr int ENTRIES_PER_LINE = 5;
constexpr int ENTRY_WIDTH = 15;

void WRITE_MASK_QUESTION() {
    SET_FRAME_COLOURS();
    CON_WRITE("Enter a directory mask, e.g. *.* (");
    TEXT_COLOR(HIGHLIGHT_TEXT);
    TEXT_BACKGROUND(HIGHLIGHT_BACK);
    CON_WRITE("Enter 0 ");
    SET_FRAME_COLOURS();
    CON_WRITELN("to exit directory)");
}

// Blanks and control characters out, a-z in capitals.
TEXT CLEAN_MASK(const TEXT& answer) {
    TEXT mask;
    for (char ch : answer) {
        if (static_cast<unsigned char>(ch) <= 32) continue;
        mask += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return mask;
}

// The name of an entry directly followed by its flags.
TEXT ENTRY_TEXT(const DOS_ENTRY& entry) {
    TEXT text = entry.NAME;
    if (entry.ATTR & ATTR_DIRECTORY) text += "d";
    if (entry.ATTR & ATTR_HIDDEN) text += "h";
    if (entry.ATTR & ATTR_READ_ONLY) text += "r";
    return text;
}

// The pause after a page of entries; what is typed does not matter.
void PAGE_PAUSE() { WAIT_FOR_ENTER("Return to continue "); }

void WRITE_SUMMARY(const TEXT& directory, long files, long directories) {
    TEXT line = PAD_LEFT(4, INT_TEXT(files)) + " files, " + INT_TEXT(directories) + " directories";
    long long freeBytes = -1, totalBytes = -1;
    if (!directory.empty() && DOS_DISK_SPACE(directory, freeBytes, totalBytes) && freeBytes != -1 &&
        totalBytes != -1)
        line += ", " + std::to_string(freeBytes) + " bytes free of " + std::to_string(totalBytes) + " on " +
                directory.substr(0, 1) + ":";
    CON_WRITELN(line);
}

}  // namespace

void ASK_DIRECTORY_MASK(TEXT& remembered, TEXT& mask) {
    WRITE_MASK_QUESTION();
    TEXT answer;
    READ_LINE("? ", remembered, answer);
    if (!answer.empty() && answer != "0") remembered = answer;
    mask = CLEAN_MASK(answer);
}

void SPLIT_MASK(const TEXT& mask, TEXT& directory, TEXT& pattern) {
    TEXT full;
    if (!DOS_FULL_PATH(mask, full)) full = mask;
    // The drive letter in capitals, as the mask itself is shown.
    if (full.size() >= 2 && full[1] == ':' && full[0] >= 'a' && full[0] <= 'z')
        full[0] = static_cast<char>(full[0] - 'a' + 'A');
    TEXT name, extension;
    DOS_SPLIT_PATH(full, directory, name, extension);
    if (directory.empty() || directory.back() != '\\') directory += "\\";
    pattern = name + extension;
    if (pattern.empty()) pattern = "*.*";
}

void SHOW_VOLUME_LABEL(char drive) {
    DOS_SEARCH search;
    bool found = false;
    DOS_FIND_FIRST(TEXT(1, drive) + ":\\*.*", ATTR_ANY, search, found);
    while (found) {
        if (search.FOUND.ATTR & ATTR_VOLUME) {
            TEXT directory, name, extension;
            DOS_SPLIT_PATH(search.FOUND.NAME, directory, name, extension);
            if (!extension.empty()) extension.erase(0, 1);
            CON_WRITELN("Volume in drive " + TEXT(1, drive) + " is " + name + extension +
                        "  (d=directory, h=hidden, r=readonly)");
        }
        DOS_FIND_NEXT(search, found);
    }
}

namespace {

// Writes one entry in as many 15-column fields as it needs. A DOS name with
// its flags fills one field; a longer host name takes more, and starts a new
// line when the fields left on the line cannot hold it, so that names never
// run into each other. fields counts the fields used on the current line.
void WRITE_ENTRY(const TEXT& text, int& fields) {
    int needed = MAX_INT(1, (static_cast<int>(text.size()) + ENTRY_WIDTH - 1) / ENTRY_WIDTH);
    if (fields > 0 && fields + needed > ENTRIES_PER_LINE) {
        CON_WRITELN();
        fields = 0;
    }
    CON_WRITE(PAD_RIGHT(needed * ENTRY_WIDTH, text));
    fields += needed;
    if (fields >= ENTRIES_PER_LINE) {
        CON_WRITELN();
        fields = 0;
    }
}

}  // namespace

void LIST_DIRECTORY(const TEXT& directory, const TEXT& pattern, int page) {
    long files = 0, directories = 0, entries = 0;
    int fields = 0;
    DOS_SEARCH search;
    bool found = false;
    DOS_FIND_FIRST(directory + pattern, ATTR_ANY, search, found);
    for (; found; DOS_FIND_NEXT(search, found)) {
        const DOS_ENTRY& entry = search.FOUND;
        if (entry.ATTR & ATTR_VOLUME) continue;
        WRITE_ENTRY(ENTRY_TEXT(entry), fields);
        entries++;
        if (entry.ATTR & ATTR_DIRECTORY)
            directories++;
        else
            files++;
        if (page > 0 && entries % page == 0) {
            if (fields > 0) CON_WRITELN();  // after long names a page can end inside a line
            fields = 0;
            PAGE_PAUSE();
        }
    }
    if (fields > 0) CON_WRITELN();
    WRITE_SUMMARY(directory, files, directories);
}

void DIRECTORY_LISTING() {
    TEXT remembered;
    for (;;) {
        TEXT mask, directory, pattern;
        ASK_DIRECTORY_MASK(remembered, mask);
        SPLIT_MASK(mask, directory, pattern);
        if (mask == "0") return;
        SHOW_VOLUME_LABEL(directory[0]);
        CON_WRITELN("Directory using mask " + directory + pattern);
        LIST_DIRECTORY(directory, pattern, DIRECTORY_PAGE);
    }
}
