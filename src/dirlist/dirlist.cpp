#include "dirlist/dirlist.h"

#include "dialogue/editor.h"
#include "dialogue/lines.h"
#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "platform/text.h"
#include "report/filenames.h"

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

// Control characters and the blanks at both ends out, a-z in capitals. A
// blank inside stays: host names may hold blanks.
TEXT CLEAN_MASK(const TEXT& answer) {
    TEXT mask;
    for (char ch : answer) {
        if (static_cast<unsigned char>(ch) < 32) continue;
        mask += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    std::size_t first = mask.find_first_not_of(' ');
    if (first == TEXT::npos) return TEXT();
    return mask.substr(first, mask.find_last_not_of(' ') - first + 1);
}

// A host name as the screen can show it: a character that would move the
// cursor or split the line is written in its CHR(n) form.
TEXT VISIBLE_NAME(const TEXT& name) {
    TEXT text;
    for (unsigned char ch : name) text += VISIBLE_CHAR_TEXT(ch);
    return text;
}

// The name of an entry directly followed by its flags.
TEXT ENTRY_TEXT(const DOS_ENTRY& entry) {
    TEXT text = VISIBLE_NAME(entry.NAME);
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
    PATH_PROBLEM problem;
    SPLIT_MASK(mask, directory, pattern, problem);
}

void SPLIT_MASK(const TEXT& mask, TEXT& directory, TEXT& pattern, PATH_PROBLEM& problem) {
    TEXT full;
    directory.clear();
    pattern.clear();
    // A mask is a pattern of file names: "NUL" looks for files called so
    // in the current directory, as any other name does.
    TEXT device;
    const TEXT path = IS_DOS_DEVICE(mask, device) ? ".\\" + mask : mask;
    if (!DOS_EXPAND_PATH(path, full, problem)) return;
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
    const TEXT legend = "  (d=directory, h=hidden, r=readonly)";
    DOS_SEARCH search;
    bool found = false, labelled = false;
    DOS_FIND_FIRST(TEXT(1, drive) + ":\\*.*", ATTR_ANY, search, found);
    while (found) {
        if (search.FOUND.ATTR & ATTR_VOLUME) {
            TEXT directory, name, extension;
            DOS_SPLIT_PATH(search.FOUND.NAME, directory, name, extension);
            if (!extension.empty()) extension.erase(0, 1);
            CON_WRITELN("Volume in drive " + TEXT(1, drive) + " is " + name + extension + legend);
            labelled = true;
        }
        DOS_FIND_NEXT(search, found);
    }
    // The host's drive has no label, but the flags still need explaining.
    long long freeBytes, totalBytes;
    if (!labelled && DOS_DISK_SPACE(TEXT(1, drive) + ":\\", freeBytes, totalBytes))
        CON_WRITELN("Volume in drive " + TEXT(1, drive) + " has no label" + legend);
}

namespace {

// Writes one entry in as many 15-column fields as it needs with at least one
// blank after it. A short name with its flags fills one field; a longer host
// name takes more, and starts a new line when the fields left on the line
// cannot hold it, so that names never run into each other. fields counts the
// fields used on the current line.
void WRITE_ENTRY(const TEXT& text, int& fields) {
    int needed = MAX_INT(1, (static_cast<int>(text.size()) + ENTRY_WIDTH) / ENTRY_WIDTH);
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
        if (mask == "0") return;
        PATH_PROBLEM problem;
        SPLIT_MASK(mask, directory, pattern, problem);
        if (directory.empty()) {  // never a listing of some other directory
            BEEP();
            CON_WRITELN(PATH_PROBLEM_LINE(mask, problem));
            continue;
        }
        SHOW_VOLUME_LABEL(directory[0]);
        CON_WRITELN("Directory using mask " + directory + pattern);
        LIST_DIRECTORY(directory, pattern, DIRECTORY_PAGE);
    }
}
