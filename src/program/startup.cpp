#include "program/startup.h"

#include "dialogue/questions.h"
#include "platform/text.h"
#include "report/settings.h"


namespace {

const char* const SWITCH_TABLE[] = {"/h", "/c", "/i", "/o"};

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

bool KNOWN_SWITCH(const TEXT& name) {
    for (const char* known : SWITCH_TABLE)
        if (name == known) return true;
    return false;
}

}  // namespace

void PARSE_SWITCHES(int count, const char* const* params, bool& helpRequested, int& columnsPerRow,
                    TEXT& inputRecall, TEXT& outputRecall, std::string& out, bool& ok) {
    helpRequested = false;
    columnsPerRow = 6;
    inputRecall.clear();
    outputRecall.clear();
    ok = true;
    for (int p = 0; p < count; p++) {
        TEXT param = params[p];
        if (param.empty() || param[0] != '/') continue;
        TEXT name = LOWCASE_TEXT(param.substr(0, 2));
        TEXT value = param.size() > 2 ? param.substr(2, MAX_TEXT) : TEXT();
        if (!KNOWN_SWITCH(name)) return INVALID_SWITCH(param, out, ok);
        if (name == "/h") {
            helpRequested = true;
        } else if (name == "/c") {
            long number = 6;
            int errorPos = 0;
            bool isNumber = true;
            if (!value.empty()) PARSE_INTEGER(value, number, errorPos, isNumber);
            if (!isNumber) return INVALID_SWITCH(param, out, ok);
            if (number < 1 || number > 15)
                return SWITCH_ERROR("/c switch value out of range [1..15]", out, ok);
            columnsPerRow = static_cast<int>(number);
        } else if (name == "/i") {
            if (!value.empty()) inputRecall = value;
        } else if (!value.empty()) {
            outputRecall = value;
        }
    }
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
    LINE(out, "The maximum number of variables is " + INT_TEXT(MAX_VARS) + ". The maximum number of observations");
    LINE(out, "is " + INT_TEXT(MAX_OBS) + " (for each variable).");
    LINE(out);
    LINE(out, "Includes a built-in help system, which can be invoked by ? at each interactive");
    LINE(out, "question.");
}

void USAGE_TEXT(std::string& out) {
    out += "Usage: " + PROGRAM_NAME + " [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]";
}
