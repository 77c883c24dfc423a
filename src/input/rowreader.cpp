// The row reader. Each physical line goes through the same steps: the title
// and comment, trimming and letter case, the end keyword, the continuation
// mark, and the limits; a fault either fails the file reading or starts a
// typed row again from its first line.
#include "input/rowreader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dialogue/editor.h"
#include "dialogue/help.h"
#include "dialogue/lines.h"
#include "input/datafile.h"
#include "platform/console.h"
#include "platform/text.h"
#include "report/settings.h"
#include "statistics/store.h"

namespace {

// What became of one physical line.
enum LINE_RESULT {
    LINE_SKIPPED,    // comment, blank line or lone mark: read the next line
    LINE_ADDED,      // added to the row, which continues on the next line
    LINE_COMPLETED,  // added to the row, which is complete
    LINE_END_KEY,    // the end keyword of the observations
    LINE_FAULT,      // a fault: the messages are written
    LINE_HELP        // "?" typed: the help is shown
};

// One buffer for every physical line of every row: a long file reads its
// lines without a new text each.
TEXT LINE;

// The state of the row being gathered.
struct ROW_STATE {
    bool FROM_FILE = false;
    bool OBSERVATIONS = false;
    bool CONTINUED = false;
    int LINE_INDEX = 0;
};

// Messages of a file row begin a line of their own: the reading of the
// observations leaves "Wait" and its dots open on the screen line.
void FILE_ERROR_LINE(bool fromFile) {
    if (fromFile) INPUT_MESSAGE("ERROR IN FILE " + INPUT_NAME);
}

bool IS_BLANK_CHAR(char ch) { return static_cast<unsigned char>(ch) <= 32; }

// The length of the first n characters of chars without their trailing blanks.
std::size_t TRIMMED_LENGTH(const char* chars, std::size_t n) {
    while (n > 0 && IS_BLANK_CHAR(chars[n - 1])) n--;
    return n;
}

// TRIM_RIGHT in place.
void TRIM_BLANKS(TEXT& line) { line.resize(TRIMMED_LENGTH(line.data(), line.size())); }

bool SAME_LETTERS(std::string_view line, std::size_t at, const char* word) {
    for (; *word != '\0'; word++, at++) {
        if (at >= line.size() || UPCASE_CHAR(line[at]) != *word) return false;
    }
    return true;
}

bool CONTAINS_WORD(std::string_view line, const char* word) {
    for (std::size_t at = 0; at < line.size(); at++) {
        if (SAME_LETTERS(line, at, word)) return true;
    }
    return false;
}

// The end keyword of the observations: "END" or "LOPPU" in either case with
// only blank characters before it, the later of the two first occurrences
// counting. So the word starts at the first character that is not blank,
// and the other word occurs nowhere. Observation lines are not upper-cased
// (only the end keyword and the messages care), hence the comparison of
// capitals.
bool IS_END_LINE(std::string_view line) {
    std::size_t first = 0;
    while (first < line.size() && IS_BLANK_CHAR(line[first])) first++;
    // Only E and L become the first capital of a keyword: a row of numbers ends here.
    if (first == line.size()) return false;
    char initial = line[first];
    if (initial != 'E' && initial != 'e' && initial != 'L' && initial != 'l') return false;
    if (SAME_LETTERS(line, first, "END")) return !CONTAINS_WORD(line, "LOPPU");
    if (SAME_LETTERS(line, first, "LOPPU")) return !CONTAINS_WORD(line, "END");
    return false;
}

bool IS_CONTINUATION_MARK(char ch) { return ch == '&' || ch == '*' || ch == '\\'; }

// The 0-based positions of the first comment mark "!" and of the first
// continuation mark in the line, npos for one that is absent. One
// pass, sixteen characters at a time where the machine has the
// instructions: a long file reads every line through here.
void FIND_MARKS(std::string_view line, std::size_t& comment, std::size_t& mark) {
    comment = mark = std::string_view::npos;
    const char* chars = line.data();
    const std::size_t n = line.size();
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i bang = _mm_set1_epi8('!');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i star = _mm_set1_epi8('*');
    const __m128i backslash = _mm_set1_epi8('\\');
    // The sixteen characters from start, the first skip of them already seen.
    auto sixteenFrom = [&](std::size_t start, unsigned skip) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + start));
        unsigned unseen = 0xFFFFu << skip;
        auto comments = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, bang))) & unseen;
        auto marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                         _mm_or_si128(_mm_cmpeq_epi8(sixteen, ampersand), _mm_cmpeq_epi8(sixteen, star)),
                         _mm_cmpeq_epi8(sixteen, backslash)))) &
                     unseen;
        if (marks != 0 && mark == std::string_view::npos)
            mark = start + static_cast<std::size_t>(__builtin_ctz(marks));
        if (comments != 0) comment = start + static_cast<std::size_t>(__builtin_ctz(comments));
        return comments != 0;
    };
    for (; at + 16 <= n; at += 16) {
        if (sixteenFrom(at, 0)) return;
    }
    // The rest within the last sixteen of a long line.
    if (at < n && n >= 16) {
        sixteenFrom(n - 16, static_cast<unsigned>(at - (n - 16)));
        return;
    }
#endif
    for (; at < n; at++) {
        if (IS_CONTINUATION_MARK(chars[at]) && mark == std::string_view::npos) mark = at;
        if (chars[at] == '!') {
            comment = at;
            return;
        }
    }
}

void START_ROW(ROW_BUFFER& row, int& rowLength, ROW_STATE& state) {
    std::memset(&row[1], ' ', ROW_BUFFER::SIZE);
    rowLength = 0;
    state.CONTINUED = false;
    state.LINE_INDEX = 0;
}

// A typed line, asked again after an abort request that was not confirmed.
void TYPE_LINE(const TEXT& prompt, int lineIndex, TEXT& line) {
    TEXT& recall = (*WORK.ROW_RECALL)[lineIndex];
    READ_LINE(prompt + "> ", recall, line);
    if (line != "?") recall = line;
}

// The prompt of the next physical line: blanks of its width on a continuation line.
TEXT LINE_PROMPT(const ROW_STATE& state, int rowNumber) {
    TEXT prompt = ROW_PROMPT(state.OBSERVATIONS, rowNumber);
    if (state.CONTINUED) prompt = TEXT(prompt.size(), ' ');
    return prompt;
}

// Reads the next physical line, from the file (with its echo) or the keyboard.
// A file read without echo needs no prompt, which keeps a long file cheap.
void NEXT_LINE(ROW_STATE& state, bool echo, int rowNumber, TEXT& line) {
    if (state.LINE_INDEX < RECALL_LINES) state.LINE_INDEX++;
    if (state.FROM_FILE) {
        if (echo) CON_WRITE(LINE_PROMPT(state, rowNumber) + "> ");
        READ_DATA_FILE_LINE(line);
        if (echo) CON_WRITELN(line);
    } else {
        TYPE_LINE(LINE_PROMPT(state, rowNumber), state.LINE_INDEX, line);
    }
}

LINE_RESULT LINE_TOO_LONG(bool fromFile) {
    BEEP();
    FILE_ERROR_LINE(fromFile);
    INPUT_MESSAGE("A ROW MUST NOT EXCEED " + INT_TEXT(MAX_LINE_CHARS) +
                  " CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)");
    return LINE_FAULT;
}

LINE_RESULT MISPLACED_MARK(bool fromFile) {
    FILE_ERROR_LINE(fromFile);
    BEEP();
    INPUT_MESSAGE("MISPLACED CONTINUATION MARK (& or * or \\)");
    return LINE_FAULT;
}

LINE_RESULT ROW_TOO_LONG(bool fromFile) {
    FILE_ERROR_LINE(fromFile);
    INPUT_MESSAGE("THE COMBINED ROW EXCEEDS " + INT_TEXT(MAX_ROW_CHARS) + " CHARACTERS");
    BEEP();
    return LINE_FAULT;
}

// Takes the characters of one physical line into the row: the comment cut
// off, the end keyword, the continuation mark and the row limit.
LINE_RESULT TAKE_CHARS(ROW_STATE& state, const char* chars, std::size_t n, ROW_BUFFER& row, int& rowLength) {
    n = TRIMMED_LENGTH(chars, n);
    std::size_t comment = 0, mark = 0;
    FIND_MARKS(std::string_view(chars, n), comment, mark);
    if (comment == 0) return LINE_SKIPPED;
    if (comment != std::string_view::npos) {
        n = TRIMMED_LENGTH(chars, comment);  // the marks after it go with it
        if (mark != std::string_view::npos && mark > comment) mark = std::string_view::npos;
    }
    if (state.OBSERVATIONS && IS_END_LINE(std::string_view(chars, n))) return LINE_END_KEY;
    if (n == 0) return LINE_SKIPPED;
    const bool continued = mark != std::string_view::npos;
    if (continued) {
        state.CONTINUED = true;
        if (mark + 1 != n) return MISPLACED_MARK(state.FROM_FILE);
        if (mark == 0) return LINE_SKIPPED;
        n = TRIMMED_LENGTH(chars, mark);
    }
    const int taken = static_cast<int>(n) + (continued ? 1 : 0);  // a continued line ends in a comma
    if (rowLength + taken > MAX_ROW_CHARS) return ROW_TOO_LONG(state.FROM_FILE);
    char* into = &row[rowLength + 1];
    std::memcpy(into, chars, n);
    if (continued) into[n] = ',';
    rowLength += taken;
    return continued ? LINE_ADDED : LINE_COMPLETED;
}

// Takes one physical line into the row.
LINE_RESULT TAKE_LINE(ROW_STATE& state, TEXT& line, ROW_BUFFER& row, int& rowLength, TEXT& title) {
    if (!state.FROM_FILE && line == "?") {
        SHOW_HELP(state.OBSERVATIONS ? HELP_OBSERVATION_ROW : HELP_NAMES_ROW);
        return LINE_HELP;
    }
    if (static_cast<int>(line.size()) > MAX_LINE_CHARS) return LINE_TOO_LONG(state.FROM_FILE);
    if (!state.OBSERVATIONS && title.empty() && line.compare(0, 2, "!!") == 0) title = line.substr(2);
    TRIM_BLANKS(line);
    if (!state.OBSERVATIONS) UPCASE_IN_PLACE(line);
    return TAKE_CHARS(state, line.data(), line.size(), row, rowLength);
}

// The next observation line of a file read without echo, taken straight from
// the file's buffer when it is printable ASCII that the buffer holds whole;
// false, with nothing read, for any other line, which then takes the general
// way. A long file reads nearly all of its lines here.
bool TAKE_BUFFERED_LINE(ROW_STATE& state, ROW_BUFFER& row, int& rowLength, LINE_RESULT& result) {
    const char* chars = nullptr;
    int length = 0;
    if (!TAKE_PRINTABLE_DATA_LINE(chars, length)) return false;
    if (state.LINE_INDEX < RECALL_LINES) state.LINE_INDEX++;
    result = length > MAX_LINE_CHARS
                 ? LINE_TOO_LONG(state.FROM_FILE)
                 : TAKE_CHARS(state, chars, static_cast<std::size_t>(length), row, rowLength);
    return true;
}

// The end of the file before a row is complete: the end of the
// observations, or a failure with its message.
void FILE_ENDED(const ROW_STATE& state, bool& endOfData, bool& failed) {
    if (!state.OBSERVATIONS) {
        INPUT_MESSAGE("PREMATURE END OF FILE " + INPUT_NAME + " (MAY BE EMPTY)");
        BEEP();
        failed = true;
    } else if (state.CONTINUED) {
        INPUT_MESSAGE("PREMATURE END OF FILE " + INPUT_NAME);
        BEEP();
        failed = true;
    } else {
        endOfData = true;
    }
}

}  // namespace

void INPUT_MESSAGE(const TEXT& line) {
    CON_NEW_LINE();
    CON_WRITELN(line);
}

TEXT ROW_PROMPT(bool observationRows, int rowNumber) {
    if (!observationRows) return "VARIABLES";
    TEXT digits = INT_TEXT(rowNumber);
    while (digits.size() < 3) digits = "0" + digits;
    return "OBSERV" + digits;
}

void READ_ROW(bool fromFile, bool observationRows, bool echo, int rowNumber, ROW_BUFFER& row, int& rowLength,
              TEXT& title, bool& endOfData, bool& failed) {
    ROW_STATE state;
    state.FROM_FILE = fromFile;
    state.OBSERVATIONS = observationRows;
    endOfData = false;
    failed = false;
    START_ROW(row, rowLength, state);
    TEXT& line = LINE;
    const bool buffered = fromFile && observationRows && !echo;
    for (;;) {
        LINE_RESULT result = LINE_SKIPPED;
        if (!buffered || !TAKE_BUFFERED_LINE(state, row, rowLength, result)) {
            if (fromFile && DATA_FILE_AT_END()) {
                FILE_ENDED(state, endOfData, failed);
                return;
            }
            NEXT_LINE(state, echo, rowNumber, line);
            result = TAKE_LINE(state, line, row, rowLength, title);
        }
        switch (result) {
            case LINE_SKIPPED:
            case LINE_ADDED:
                break;
            case LINE_COMPLETED:
                return;
            case LINE_END_KEY:
                START_ROW(row, rowLength, state);  // a partly gathered row is dropped
                endOfData = true;
                return;
            case LINE_FAULT:
            case LINE_HELP:
                if (fromFile) {
                    failed = true;
                    return;
                }
                START_ROW(row, rowLength, state);
                break;
        }
    }
}
