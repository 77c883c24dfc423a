// DOS names and paths over the host file system.
#include "platform/dospath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/cp437.h"

namespace {

const char* const DEVICE_NAMES[] = {"CON", "NUL",  "PRN",  "LPT1", "LPT2", "LPT3",  "LPT4",
                                    "AUX", "COM1", "COM2", "COM3", "COM4", "CLOCK$"};

bool IS_SEPARATOR(char ch) { return ch == '\\' || ch == '/'; }

bool IS_LETTER(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The components of a path, split at "\" and "/", empty ones dropped.
std::vector<TEXT> SPLIT_COMPONENTS(const TEXT& path) {
    std::vector<TEXT> parts;
    TEXT part;
    for (char ch : path) {
        if (IS_SEPARATOR(ch)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The host's current directory as DOS components, however long its path
// is. false when it cannot be read (it was removed, say).
bool CURRENT_COMPONENTS(std::vector<TEXT>& parts) {
    char* buffer = getcwd(nullptr, 0);
    if (buffer == nullptr) return false;
    // A directory removed while it is current reads as "(unreachable)/...".
    bool reachable = buffer[0] == '/';
    parts.clear();
    if (reachable)
        for (const TEXT& hostPart : SPLIT_COMPONENTS(buffer)) parts.push_back(DOS_NAME_OF_HOST(hostPart));
    free(buffer);
    return reachable;
}

// "." and ".." resolved textually, as DOS does, on top of the base components.
void APPLY_COMPONENTS(std::vector<TEXT>& parts, const std::vector<TEXT>& added) {
    for (const TEXT& part : added) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
}

// The host entry in directory dir whose DOS name is dosName: an exact match
// first, else the first case-insensitive match in byte order.
bool FIND_HOST_ENTRY(const std::string& dir, const TEXT& dosName, std::string& hostName) {
    std::string exact = HOST_NAME_OF_DOS(dosName);
    struct stat info;
    if (lstat((dir + "/" + exact).c_str(), &info) == 0) {
        hostName = exact;
        return true;
    }
    DIR* handle = opendir(dir.empty() ? "/" : dir.c_str());
    if (handle == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(handle)) {
        std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        if (!DOS_SAME_NAME(DOS_NAME_OF_HOST(candidate), dosName)) continue;
        if (!found || candidate < hostName) hostName = candidate;
        found = true;
    }
    closedir(handle);
    return found;
}

}  // namespace

unsigned char DOS_UPCASE_CHAR(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return static_cast<unsigned char>(ch - 'a' + 'A');
    switch (ch) {
        case 129:
            return 154;  // ü
        case 130:
            return 144;  // é
        case 132:
            return 142;  // ä
        case 134:
            return 143;  // å
        case 135:
            return 128;  // ç
        case 145:
            return 146;  // æ
        case 148:
            return 153;  // ö
        case 164:
            return 165;  // ñ
        default:
            return ch;
    }
}

bool DOS_SAME_NAME(const TEXT& a, const TEXT& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i++) {
        if (DOS_UPCASE_CHAR(static_cast<unsigned char>(a[i])) !=
            DOS_UPCASE_CHAR(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

TEXT DOS_NAME_OF_HOST(const std::string& hostName) { return CP437_OF_UTF8(hostName, false); }

std::string HOST_NAME_OF_DOS(const TEXT& dosName) {
    std::string out;
    for (unsigned char ch : dosName) {
        if (ch < 128)
            out += static_cast<char>(ch);  // plain ASCII stays itself, controls included
        else
            APPEND_UTF8(out, CP437_TO_UNICODE(ch));
    }
    return out;
}

bool IS_DOS_DEVICE(const TEXT& name, TEXT& upperName) {
    TEXT base = name;
    for (char& ch : base)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    for (const char* device : DEVICE_NAMES) {
        if (base == device) {
            upperName = base;
            return true;
        }
    }
    return false;
}

bool IS_PRINTER_DEVICE(const TEXT& upperName) {
    return upperName == "PRN" || upperName == "LPT1" || upperName == "LPT2" || upperName == "LPT3" ||
           upperName == "LPT4";
}

namespace {

// The full path without the bound of a text: the host path behind it may be
// as long as the host allows.
bool EXPAND(const TEXT& name, TEXT& result, PATH_PROBLEM& problem) {
    problem = PATH_NOT_A_NAME;
    if (name.find('\0') != TEXT::npos) return false;
    TEXT drive = "c";
    TEXT rest = name;
    if (rest.size() >= 2 && rest[1] == ':' && IS_LETTER(rest[0])) {
        if (rest[0] != 'c' && rest[0] != 'C') drive = rest.substr(0, 1);
        rest = rest.substr(2);
    }
    std::vector<TEXT> parts;
    bool fromRoot = !rest.empty() && IS_SEPARATOR(rest[0]);
    problem = PATH_NO_CURRENT_DIRECTORY;
    if (drive == "c" && !fromRoot && !CURRENT_COMPONENTS(parts)) return false;
    APPLY_COMPONENTS(parts, SPLIT_COMPONENTS(rest));
    result = drive + ":";
    for (const TEXT& part : parts) result += "\\" + part;
    bool directory = rest.empty() || IS_SEPARATOR(rest.back());
    if (parts.empty() || directory) result += "\\";
    problem = PATH_OK;
    return true;
}

}  // namespace

bool DOS_EXPAND_PATH(const TEXT& name, TEXT& full, PATH_PROBLEM& problem) {
    TEXT device;
    if (IS_DOS_DEVICE(name, device)) {
        full = name;
        problem = PATH_OK;
        return true;
    }
    TEXT result;
    if (!EXPAND(name, result, problem)) return false;
    if (result.size() > static_cast<std::size_t>(MAX_TEXT)) {
        problem = PATH_TOO_LONG;
        return false;
    }
    full = result;
    return true;
}

bool DOS_FULL_PATH(const TEXT& name, TEXT& full) {
    PATH_PROBLEM problem;
    return DOS_EXPAND_PATH(name, full, problem);
}

void DOS_SPLIT_PATH(const TEXT& path, TEXT& dir, TEXT& name, TEXT& ext) {
    std::size_t cut = path.find_last_of("\\:");
    std::size_t nameStart = cut == TEXT::npos ? 0 : cut + 1;
    dir = path.substr(0, nameStart);
    TEXT rest = path.substr(nameStart);
    std::size_t dot = rest.find_last_of('.');
    if (dot == TEXT::npos) {
        name = rest;
        ext.clear();
    } else {
        name = rest.substr(0, dot);
        ext = rest.substr(dot);
    }
}

bool DOS_TO_HOST(const TEXT& dosPath, std::string& hostPath) {
    TEXT device, full;
    PATH_PROBLEM problem;
    if (IS_DOS_DEVICE(dosPath, device) || !EXPAND(dosPath, full, problem)) return false;
    if (full[0] != 'c' && full[0] != 'C') return false;
    std::string host;
    bool existing = true;  // every component so far names an existing entry
    for (const TEXT& part : SPLIT_COMPONENTS(full.substr(2))) {
        std::string hostName;
        if (existing) existing = FIND_HOST_ENTRY(host, part, hostName);
        if (!existing) hostName = HOST_NAME_OF_DOS(part);
        host += "/" + hostName;
    }
    if (host.empty()) host.push_back('/');
    hostPath = host;
    return true;
}
