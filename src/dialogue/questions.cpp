// Yes/no and integer questions over the line editor.
#include "dialogue/questions.h"

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "dialogue/lines.h"
#include "platform/console.h"
#include "platform/text.h"

namespace {

char UPPER_CHAR(char ch) { return UPCASE_TEXT(TEXT(1, ch))[0]; }

void YN_REMINDER(bool hasDefault) {
    BEEP();
    CON_WRITE("Type N or Y or ?");
    if (hasDefault) CON_WRITE(" or just press Enter (for the Upper-case choice)");
    CON_WRITELN();
}

// The common loop of both yes/no questions; reportHelp tells whether "?"
// returns to the caller or is answered with the generic help line.
void YN_QUESTION(const TEXT& question, char defaultChar, bool reportHelp, bool& answer, bool& helpAsked) {
    char fallback = UPPER_CHAR(defaultChar);
    bool hasDefault = fallback == 'Y' || fallback == 'N';
    TEXT prompt = question + YN_SUFFIX(defaultChar);
    TEXT recall;
    helpAsked = false;
    for (;;) {
        TEXT typed;
        READ_LINE(prompt, recall, typed);
        recall = typed;
        if (typed == "?") {
            if (reportHelp) {
                helpAsked = true;
                return;
            }
            SHOW_GENERIC_HELP();
            continue;
        }
        if (typed.empty()) typed = TEXT(1, fallback);
        if (typed.size() == 1) {
            char ch = UPPER_CHAR(typed[0]);
            if (ch == 'Y' || ch == 'N') {
                answer = ch == 'Y';
                return;
            }
        }
        YN_REMINDER(hasDefault);
    }
}

bool IS_HEX_DIGIT(char ch, int& digit) {
    if (ch >= '0' && ch <= '9')
        digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        digit = ch - 'A' + 10;
    else
        return false;
    return true;
}

// The caret under the offending character of the answer on the line above.
void CARET_LINE(int column) {
    CON_WRITE(TEXT(static_cast<std::size_t>(column - 1), ' ') + "^");
    // A caret in the last column has already moved the cursor to a new line.
    if (WHERE_X() != 1) CON_WRITELN();
}

}  // namespace

// Reads an integer as the answer spells it: leading blanks, an optional sign,
// decimal digits or "$" and hexadecimal digits. On failure errorPos is the
// position (from 1) of the first character that does not fit. The value
// saturates far beyond the 16-bit range, so an overflow still reads as "too big".
void PARSE_INTEGER(const TEXT& text, long& value, int& errorPos, bool& ok) {
    constexpr long CEILING = 1000000;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        i++;
    }
    long magnitude = 0;
    std::size_t firstDigit = i;
    int digit = 0;
    for (; i < text.size(); i++) {
        if (!IS_HEX_DIGIT(text[i], digit) || digit >= base) break;
        magnitude = magnitude * base + digit;
        if (magnitude > CEILING) magnitude = CEILING;
    }
    ok = i == text.size() && i > firstDigit;
    errorPos = static_cast<int>(i) + 1;
    value = negative ? -magnitude : magnitude;
}

TEXT YN_SUFFIX(char defaultChar) {
    switch (UPPER_CHAR(defaultChar)) {
        case 'Y':
            return " (n,Y)? ";
        case 'N':
            return " (N,y)? ";
        default:
            return " (n,y)? ";
    }
}

void ASK_YN(const TEXT& question, char defaultChar, bool& answer, bool& helpAsked) {
    YN_QUESTION(question, defaultChar, true, answer, helpAsked);
}

void ASK_YN_SIMPLE(const TEXT& question, char defaultChar, bool& answer) {
    bool helpAsked = false;
    YN_QUESTION(question, defaultChar, false, answer, helpAsked);
}

void ASK_INTEGER(const TEXT& question, int lower, int upper, const TEXT& defaultText, int& value,
                 bool& helpAsked) {
    helpAsked = false;
    TEXT prompt = question + "? ";
    for (;;) {
        TEXT typed;
        READ_LINE(prompt, LAST_ANSWER, typed);
        LAST_ANSWER = typed;
        if (typed == "?") {
            helpAsked = true;
            return;
        }
        if (typed.empty()) typed = defaultText;
        long number = 0;
        int errorPos = 0;
        bool ok = false;
        PARSE_INTEGER(typed, number, errorPos, ok);
        if (!ok) {
            CARET_LINE(static_cast<int>(prompt.size()) + errorPos);
            BEEP();
            CON_WRITELN("ERROR IN INTEGER VALUE");
            continue;
        }
        if (number < -32768 || number > 32767 || number < lower || number > upper) {
            BEEP();
            CON_WRITELN("OUT OF BOUNDS");
            continue;
        }
        value = static_cast<int>(number);
        return;
    }
}

void ASK_YN_WITH_HELP(const TEXT& question, bool& flag, HELP_TEXT help) {
    bool helpAsked = true;
    while (helpAsked) {
        ASK_YN(question, flag ? 'Y' : 'N', flag, helpAsked);
        if (helpAsked) SHOW_HELP(help);
    }
}

void ASK_YN_DEFAULT_WITH_HELP(const TEXT& question, char defaultChar, bool& answer, HELP_TEXT help) {
    bool helpAsked = true;
    while (helpAsked) {
        ASK_YN(question, defaultChar, answer, helpAsked);
        if (helpAsked) SHOW_HELP(help);
    }
}

void ASK_INTEGER_WITH_HELP(const TEXT& question, int lower, int upper, const TEXT& defaultText, int& value,
                           HELP_TEXT help) {
    bool helpAsked = true;
    while (helpAsked) {
        ASK_INTEGER(question, lower, upper, defaultText, value, helpAsked);
        if (helpAsked) SHOW_HELP(help);
    }
}
