#include "report/filenames.h"

#include <cstring>

#include "platform/console.h"
#include "platform/text.h"

namespace {

const char* const DEVICE_NAMES[] = {"CON",  "PRN",  "NUL",  "LPT1", "LPT2", "LPT3", "LPT4",
                                    "COM1", "COM2", "COM3", "COM4", "AUX",  "CLOCK$"};
const char* const PRINTER_NAMES[] = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4"};

template <std::size_t N>
bool IN_SET(const TEXT& name, const char* const (&set)[N]) {
    TEXT upper = UPCASE_TEXT(name);
    for (const char* entry : set)
        if (upper == entry) return true;
    return false;
}

bool ALLOWED_IN_FILE_NAME(unsigned char ch) {
    if (ch >= 128) return ch != 255;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return true;
    return ch != 0 && std::strchr("!#$%&'()-.:\\_`{}~@", ch) != nullptr;
}

}  // namespace

bool IS_DEVICE_NAME(const TEXT& name) { return IN_SET(name, DEVICE_NAMES); }

bool IS_PRINTER_NAME(const TEXT& name) { return IN_SET(name, PRINTER_NAMES); }

bool IS_CONSOLE_NAME(const TEXT& name) { return LOWCASE_TEXT(name) == "con"; }

void CHECK_FILE_NAME(const TEXT& name, bool& ok) {
    std::size_t cut = name.find_last_of("\\:");
    TEXT part = cut == TEXT::npos ? name : name.substr(cut + 1);
    if (part.empty()) {
        CON_WRITELN("NO FILENAME");
        ok = false;
        return;
    }
    for (unsigned char ch : name) {
        if (!ALLOWED_IN_FILE_NAME(ch)) {
            CON_WRITELN("CHARACTER " + TEXT(1, static_cast<char>(ch)) + " NOT ALLOWED IN FILENAME " + name);
            ok = false;
            return;
        }
    }
    std::size_t dot = part.find_last_of('.');
    TEXT extension = dot == TEXT::npos ? TEXT() : part.substr(dot + 1);
    TEXT base = dot == TEXT::npos ? part : part.substr(0, dot);
    if (extension.size() > 3) {
        CON_WRITELN("EXTENSION MUST NOT EXCEED THREE CHARACTERS");
        ok = false;
    } else if (base.size() > 8) {
        CON_WRITELN("FILENAME " + name + " TOO LONG");
        ok = false;
    } else if (name == "." || name == ".." || LOWCASE_TEXT(name) == "clock$") {
        CON_WRITELN("FILENAME " + name + " ILLEGAL");
        ok = false;
    }
}
