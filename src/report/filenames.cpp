/*
 * Tells typed file names from DOS device names and checks their form before use. Device and
 * printer names are matched without regard to letter case. A name is refused, with one console
 * line, for an empty last part, a forbidden byte, a part longer than 255 host bytes, or a reserved
 * whole name. The module also trims typed answers and words the message for a name whose full path
 * cannot be formed.
 */
#include "report/filenames.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dospath.h"
#include "platform/text.h"

namespace {

const char* const DEVICE_NAMES[] = {"CON",  "PRN",  "NUL",  "LPT1", "LPT2", "LPT3",  "LPT4",
                                    "COM1", "COM2", "COM3", "COM4", "AUX",  "CLOCK$"};
const char* const PRINTER_NAMES[] = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4"};

template <std::size_t N>
bool IN_SET(const TEXT& name, const char* const (&set)[N]) {
    TEXT upper = UPCASE_TEXT(name);
    for (const char* entry : set)
        if (upper == entry) return true;
    return false;
}

// Host file systems take up to 255 bytes in one name.
constexpr std::size_t MAX_HOST_NAME_BYTES = 255;

bool ALLOWED_IN_FILE_NAME(unsigned char ch) {
    // Bytes from 128 to 254 pass, and 255 is refused.
    if (ch >= 128) return ch != 255;
    if (ch == ' ') return true;  // a host name may hold blanks
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) return true;
    // The zero test is needed because strchr also finds the terminating null of the set.
    return ch != 0 && std::strchr("!#$%&'()-.:\\_`{}~@", ch) != nullptr;
}

// The longest name between separators, in bytes as the host stores it.
std::size_t LONGEST_HOST_PART(const TEXT& name) {
    std::size_t longest = 0, start = 0;
    // The <= keeps the part after the last separator, even an empty one: "a\bc" is measured as "a"
    // and "bc", giving 2.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\:", start);
        if (end == TEXT::npos) end = name.size();
        // Each part is measured as HOST_NAME_OF_DOS returns it, not as typed.
        longest = std::max(longest, HOST_NAME_OF_DOS(name.substr(start, end - start)).size());
        start = end + 1;
    }
    return longest;
}

}  // namespace

TEXT TRIMMED_NAME(const TEXT& answer) {
    std::size_t first = answer.find_first_not_of(' ');
    // A blank or empty answer gives an empty name.
    if (first == TEXT::npos) return TEXT();
    return answer.substr(first, answer.find_last_not_of(' ') - first + 1);
}

TEXT PATH_PROBLEM_LINE(const TEXT& name, PATH_PROBLEM problem) {
    if (problem == PATH_NO_CURRENT_DIRECTORY)
        return "CURRENT DIRECTORY CANNOT BE READ, GIVE THE FULL PATH OF " + name;
    if (problem == PATH_TOO_LONG) return "FULL PATH OF " + name + " LONGER THAN 255 CHARACTERS";
    return "FILENAME " + name + " ILLEGAL";
}

bool IS_DEVICE_NAME(const TEXT& name) { return IN_SET(name, DEVICE_NAMES); }

bool IS_PRINTER_NAME(const TEXT& name) { return IN_SET(name, PRINTER_NAMES); }

bool IS_CONSOLE_NAME(const TEXT& name) { return LOWCASE_TEXT(name) == "con"; }

void CHECK_FILE_NAME(const TEXT& name, bool& ok) {
    std::size_t cut = name.find_last_of("\\:");
    // The part after the last backslash or colon must not be empty: "c:\data\" gives NO FILENAME.
    TEXT part = cut == TEXT::npos ? name : name.substr(cut + 1);
    if (part.empty()) {
        CON_WRITELN("NO FILENAME");
        ok = false;
        return;
    }
    // Every byte of the name is checked, the directory parts included, and the first bad one is
    // named.
    for (unsigned char ch : name) {
        if (!ALLOWED_IN_FILE_NAME(ch)) {
            CON_WRITELN("CHARACTER " + VISIBLE_CHAR_TEXT(ch) + " NOT ALLOWED IN FILENAME " + name);
            ok = false;
            return;
        }
    }
    if (LONGEST_HOST_PART(name) > MAX_HOST_NAME_BYTES) {
        CON_WRITELN("FILENAME " + name + " TOO LONG");
        ok = false;
    } else if (name == "." || name == ".." || LOWCASE_TEXT(name) == "clock$") {
        CON_WRITELN("FILENAME " + name + " ILLEGAL");
        ok = false;
    }
}
