// DOS directory search and disk space over the host file system.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/types.h"

// Attribute bits of a directory entry.
constexpr int ATTR_READ_ONLY = 1;
constexpr int ATTR_HIDDEN = 2;
constexpr int ATTR_SYSTEM = 4;
constexpr int ATTR_VOLUME = 8;
constexpr int ATTR_DIRECTORY = 16;
constexpr int ATTR_ARCHIVE = 32;
constexpr int ATTR_ANY = 63;

struct DOS_ENTRY {
    TEXT NAME;  // code page 437; a host name may be longer than 8.3
    int ATTR = 0;
    long long SIZE = 0;  // bytes, 0 for a directory
};

// A search in progress: the matching entries, sorted ("." and ".." first,
// then by name without regard to letter case), and the one found last.
struct DOS_SEARCH {
    std::vector<DOS_ENTRY> ENTRIES;
    std::size_t NEXT = 0;
    DOS_ENTRY FOUND;
};

// Searches the directory of dosPattern for the names matching its last
// component, with DOS wildcards: "*" fills the rest of the name or of the
// extension, "?" stands for one character or for none at the end, and a
// pattern without "." matches only names without an extension ("*.*" matches
// all). Letter case is ignored. As in DOS, hidden, system and directory
// entries are found only when attributes asks for them. Attributes come from
// the host: directory; hidden for a name beginning with "." (not "." and
// ".."); read-only when the user may not write the entry or it has no write
// permission at all. "." and ".." are found in every directory but the root;
// there are no volume labels. found false when nothing matches.
void DOS_FIND_FIRST(const TEXT& dosPattern, int attributes, DOS_SEARCH& s, bool& found);
void DOS_FIND_NEXT(DOS_SEARCH& s, bool& found);

// Does a name match a DOS pattern (the last component only)?
bool DOS_NAME_MATCHES(const TEXT& pattern, const TEXT& name);

// Free and total bytes of drive C: as seen from the directory (the file
// system that holds it, or its nearest existing parent when it does not
// exist); false, with both -1, for another drive.
bool DOS_DISK_SPACE(const TEXT& dosDirectory, long long& freeBytes, long long& totalBytes);
