// DOS directory search and disk space.
#include "platform/dosfind.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/dospath.h"

namespace {

bool IS_DOT_ENTRY(const TEXT& name) { return name == "." || name == ".."; }

// A name's two parts: before and after its last ".", so that "." and ".."
// have no extension and ".profile" has an empty name.
void NAME_PARTS(const TEXT& name, TEXT& base, TEXT& ext) {
    std::size_t dot = name.find_last_of('.');
    if (IS_DOT_ENTRY(name) || dot == TEXT::npos) {
        base = name;
        ext.clear();
        return;
    }
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
}

// One part of a name against one part of a pattern: "*" takes the rest,
// "?" one character or the blank padding behind the end of the name.
bool PART_MATCHES(const TEXT& pattern, const TEXT& part) {
    for (std::size_t i = 0;; i++) {
        if (i == pattern.size()) return i == part.size();
        char p = pattern[i];
        if (p == '*') return true;
        if (i >= part.size()) return pattern.find_first_not_of("?*", i) == TEXT::npos;
        if (p == '?') continue;
        if (DOS_UPCASE_CHAR(static_cast<unsigned char>(p)) !=
            DOS_UPCASE_CHAR(static_cast<unsigned char>(part[i])))
            return false;
    }
}

// The attributes of a host entry: directory, hidden, read-only.
int HOST_ATTRIBUTES(int dirFd, const std::string& hostName, const TEXT& dosName, long long& size) {
    struct stat info;
    if (fstatat(dirFd, hostName.c_str(), &info, 0) != 0 &&
        fstatat(dirFd, hostName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    int attr = 0;
    bool directory = S_ISDIR(info.st_mode);
    if (directory) attr |= ATTR_DIRECTORY;
    if (!dosName.empty() && dosName[0] == '.' && !IS_DOT_ENTRY(dosName)) attr |= ATTR_HIDDEN;
    if ((info.st_mode & 0222) == 0 || faccessat(dirFd, hostName.c_str(), W_OK, 0) != 0)
        attr |= ATTR_READ_ONLY;
    size = directory ? 0 : static_cast<long long>(info.st_size);
    return attr;
}

bool ENTRY_BEFORE(const DOS_ENTRY& a, const DOS_ENTRY& b) {
    auto rank = [](const TEXT& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    if (rank(a.NAME) != rank(b.NAME)) return rank(a.NAME) < rank(b.NAME);
    TEXT upperA = a.NAME, upperB = b.NAME;
    for (char& ch : upperA) ch = static_cast<char>(DOS_UPCASE_CHAR(static_cast<unsigned char>(ch)));
    for (char& ch : upperB) ch = static_cast<char>(DOS_UPCASE_CHAR(static_cast<unsigned char>(ch)));
    if (upperA != upperB) return upperA < upperB;
    return a.NAME < b.NAME;
}

// The host directory of a full DOS path on drive C:.
bool HOST_DIRECTORY(const TEXT& dosDirectory, std::string& host) {
    TEXT full;
    if (!DOS_FULL_PATH(dosDirectory, full) || (full[0] != 'c' && full[0] != 'C')) return false;
    return DOS_TO_HOST(full, host);
}

void COLLECT_ENTRIES(const std::string& hostDir, const TEXT& pattern, int attributes, DOS_SEARCH& s) {
    DIR* handle = opendir(hostDir.c_str());
    if (handle == nullptr) return;
    bool root = hostDir == "/";
    int excluded = (ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY) & ~attributes;
    while (dirent* entry = readdir(handle)) {
        std::string hostName = entry->d_name;
        TEXT name = DOS_NAME_OF_HOST(hostName);
        if (root && IS_DOT_ENTRY(name)) continue;
        if (!DOS_NAME_MATCHES(pattern, name)) continue;
        DOS_ENTRY found;
        found.NAME = name;
        found.ATTR = HOST_ATTRIBUTES(dirfd(handle), hostName, name, found.SIZE);
        if ((found.ATTR & excluded) != 0) continue;
        s.ENTRIES.push_back(found);
    }
    closedir(handle);
    std::sort(s.ENTRIES.begin(), s.ENTRIES.end(), ENTRY_BEFORE);
}

}  // namespace

bool DOS_NAME_MATCHES(const TEXT& pattern, const TEXT& name) {
    if (pattern.empty()) return false;
    TEXT patternBase, patternExt, base, ext;
    std::size_t dot = pattern.find_last_of('.');
    patternBase = dot == TEXT::npos ? pattern : pattern.substr(0, dot);
    patternExt = dot == TEXT::npos ? TEXT() : pattern.substr(dot + 1);
    NAME_PARTS(name, base, ext);
    return PART_MATCHES(patternBase, base) && PART_MATCHES(patternExt, ext);
}

void DOS_FIND_FIRST(const TEXT& dosPattern, int attributes, DOS_SEARCH& s, bool& found) {
    s = DOS_SEARCH();
    TEXT full, dir, name, ext;
    std::string hostDir;
    // A search for the volume label alone finds nothing: the host has none.
    if (attributes != ATTR_VOLUME && DOS_FULL_PATH(dosPattern, full)) {
        DOS_SPLIT_PATH(full, dir, name, ext);
        if (HOST_DIRECTORY(dir, hostDir)) COLLECT_ENTRIES(hostDir, name + ext, attributes, s);
    }
    DOS_FIND_NEXT(s, found);
}

void DOS_FIND_NEXT(DOS_SEARCH& s, bool& found) {
    found = s.NEXT < s.ENTRIES.size();
    if (found) s.FOUND = s.ENTRIES[s.NEXT++];
}

bool DOS_DISK_SPACE(const TEXT& dosDirectory, long long& freeBytes, long long& totalBytes) {
    freeBytes = -1;
    totalBytes = -1;
    std::string host;
    if (!HOST_DIRECTORY(dosDirectory, host)) return false;
    // The space is the drive's: a directory that does not exist is measured
    // on the nearest directory above it that does.
    struct statvfs info;
    while (statvfs(host.c_str(), &info) != 0) {
        if (host == "/") return false;
        std::size_t cut = host.find_last_of('/');
        host.resize(cut == 0 ? 1 : cut);
    }
    freeBytes = static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
    totalBytes = static_cast<long long>(info.f_blocks) * static_cast<long long>(info.f_frsize);
    return true;
}
