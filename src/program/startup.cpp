#include "program/startup.h"

#include "dialogue/questions.h"
#include "platform/text.h"
#include "report/settings.h"

namespace {

// What the parameters set, gathered before the caller's variables get it.
struct COMMAND_LINE {
    bool HELP = false;
    bool VERSION = false;
    int COLUMNS = 6;
    TEXT INPUT_RECALL;
    TEXT OUTPUT_RECALL;
};

// A switch acts on the whole parameter (for its messages) and on its value,
// the text behind the switch's name.
using SWITCH_ACTION = void (*)(const TEXT& param, const TEXT& value, COMMAND_LINE& line, std::string& out,
                               bool& ok);

// The program's own switches are a "/" and a letter, followed by a value,
// letter case ignored; the words every Linux tool answers to are the whole
// parameter, exactly.
enum SWITCH_FORM { SLASH_LETTER, WHOLE_WORD };

struct SWITCH_ENTRY {
    const char* NAME;
    SWITCH_FORM FORM;
    SWITCH_ACTION ACTION;
};

void LINE(std::string& out, const std::string& text = std::string()) { out += text + "\n"; }

std::string VERSION_LINE_TEXT() { return PROGRAM_NAME + ", (Ver. " + VERSION_TEXT + ") " + RELEASE_DATE; }

void INVALID_SWITCH(const TEXT& param, std::string& out, bool& ok) {
    LINE(out, "Invalid switch " + param);
    ok = false;
}

void SWITCH_ERROR(const TEXT& message, std::string& out, bool& ok) {
    LINE(out);
    LINE(out, VERSION_LINE_TEXT());
    LINE(out);
    LINE(out, message);
    ok = false;
}

void ASK_FOR_HELP(const TEXT&, const TEXT&, COMMAND_LINE& line, std::string&, bool&) { line.HELP = true; }

void ASK_FOR_VERSION(const TEXT&, const TEXT&, COMMAND_LINE& line, std::string&, bool&) {
    line.VERSION = true;
}

// "/c": the items per report row; no value means the default.
void SET_COLUMNS(const TEXT& param, const TEXT& value, COMMAND_LINE& line, std::string& out, bool& ok) {
    long number = 6;
    int errorPos = 0;
    bool isNumber = true;
    if (!value.empty()) PARSE_INTEGER(value, number, errorPos, isNumber);
    if (!isNumber) return INVALID_SWITCH(param, out, ok);
    if (number < 1 || number > 15) return SWITCH_ERROR("/c switch value out of range [1..15]", out, ok);
    line.COLUMNS = static_cast<int>(number);
}

// "/i" and "/o": a file name to offer; no value changes nothing.
void SET_INPUT_RECALL(const TEXT&, const TEXT& value, COMMAND_LINE& line, std::string&, bool&) {
    if (!value.empty()) line.INPUT_RECALL = value;
}

void SET_OUTPUT_RECALL(const TEXT&, const TEXT& value, COMMAND_LINE& line, std::string&, bool&) {
    if (!value.empty()) line.OUTPUT_RECALL = value;
}

const SWITCH_ENTRY SWITCH_TABLE[] = {
    {"/h", SLASH_LETTER, ASK_FOR_HELP},     {"/c", SLASH_LETTER, SET_COLUMNS},
    {"/i", SLASH_LETTER, SET_INPUT_RECALL}, {"/o", SLASH_LETTER, SET_OUTPUT_RECALL},
    {"--help", WHOLE_WORD, ASK_FOR_HELP},   {"--version", WHOLE_WORD, ASK_FOR_VERSION},
};

// The entry for a parameter, or nullptr. A parameter that begins with "/"
// can only be one of the letter switches: its first two characters in lower
// case name it, the rest is its value.
const SWITCH_ENTRY* FIND_SWITCH(const TEXT& param, TEXT& value) {
    bool slash = !param.empty() && param[0] == '/';
    TEXT name = slash ? LOWCASE_TEXT(param.substr(0, 2)) : param;
    for (const SWITCH_ENTRY& entry : SWITCH_TABLE) {
        if ((entry.FORM == SLASH_LETTER) != slash || name != entry.NAME) continue;
        value = slash && param.size() > 2 ? param.substr(2, MAX_TEXT) : TEXT();
        return &entry;
    }
    return nullptr;
}

// Parameters that are neither a "/" switch nor a word of the table are not
// looked at (a file name, a "?" that is not the first parameter).
void READ_PARAMETER(const TEXT& param, COMMAND_LINE& line, std::string& out, bool& ok) {
    TEXT value;
    const SWITCH_ENTRY* entry = FIND_SWITCH(param, value);
    if (entry) return entry->ACTION(param, value, line, out, ok);
    if (!param.empty() && param[0] == '/') INVALID_SWITCH(param, out, ok);
}

}  // namespace

void PARSE_SWITCHES(int count, const char* const* params, bool& helpRequested, bool& versionRequested,
                    int& columnsPerRow, TEXT& inputRecall, TEXT& outputRecall, std::string& out, bool& ok) {
    COMMAND_LINE line;
    ok = true;
    for (int p = 0; p < count && ok; p++) READ_PARAMETER(params[p], line, out, ok);
    helpRequested = line.HELP;
    versionRequested = line.VERSION;
    columnsPerRow = ok ? line.COLUMNS : 6;
    inputRecall = line.INPUT_RECALL;
    outputRecall = line.OUTPUT_RECALL;
}

void INFO_SCREEN(std::string& out) {
    LINE(out);
    LINE(out);
    LINE(out);
    LINE(out, DISPLAY_TITLE + ", (Ver. " + VERSION_TEXT + ")");
    LINE(out, TEXT(11 - RELEASE_DATE.size(), ' ') + RELEASE_DATE);
    LINE(out);
    LINE(out, "Performs multiple regression analysis, that is estimates the coefficients of");
    LINE(out, "Y = a + b(1)X(1) + ... + b(M)X(M)");
    LINE(out);
    LINE(out, "The data is given e.g. as follows:");
    LINE(out, "   X1 X2 X3");
    LINE(out, "   3.56 6.32 -1.73");
    LINE(out, "   5.12 -4.21 9.18");
    LINE(out, "   14.2 5.11 0.31");
    LINE(out, "   END");
    LINE(out,
         "The maximum number of variables is " + INT_TEXT(MAX_VARS) + ". The maximum number of observations");
    LINE(out, "is " + INT_TEXT(MAX_OBS) + " (for each variable).");
    LINE(out);
    LINE(out, "Includes a built-in help system, which can be invoked by ? at each interactive");
    LINE(out, "question.");
}

void USAGE_TEXT(std::string& out) {
    out += "Usage: " + PROGRAM_NAME + " [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]";
}

void LONG_OPTIONS_TEXT(std::string& out) { out += "       " + PROGRAM_NAME + " --help | --version"; }

void VERSION_REPLY(std::string& out) { LINE(out, VERSION_LINE_TEXT()); }
