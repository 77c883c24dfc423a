/*
 * Checks the DOS directory search built on the host file system. DOS_FIND_FIRST and DOS_FIND_NEXT
 * walk a directory and hand over one entry at a time in search.FOUND, whose name, attribute bits
 * and size the tests compare. The DosFind fixture fills its directory for each test with names
 * that differ in case, a leading dot, a read-only mode, two dots and a subdirectory. FIND_ALL
 * drains a search into a vector, so each expected list fixes both which entries match and the
 * order in which they come. Other tests cover the pattern matcher alone, attribute filtering, the
 * root and unreachable places, code page 437 names, and disk space per drive.
 */
#include "platform/dosfind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "support/dos_fixture.h"

namespace {

// Calls DOS_FIND_FIRST once and then DOS_FIND_NEXT while found stays true. Names are kept in the
// order the search delivers them, so a test fails on a wrong order as well as on a wrong set.
std::vector<TEXT> FIND_ALL(const TEXT& pattern, int attributes) {
    std::vector<TEXT> names;
    DOS_SEARCH search;
    bool found;
    DOS_FIND_FIRST(pattern, attributes, search, found);
    while (found) {
        names.push_back(search.FOUND.NAME);
        DOS_FIND_NEXT(search, found);
    }
    return names;
}

// Reads only the first entry the pattern finds, so a pattern that matches several entries gives
// the attributes of the first one. For example, "*." yields "." first. When nothing matches, a
// failure naming the pattern is recorded and -1 is returned.
int ATTR_OF(const TEXT& pattern) {
    DOS_SEARCH search;
    bool found;
    DOS_FIND_FIRST(pattern, ATTR_ANY, search, found);
    EXPECT_TRUE(found) << pattern;
    return found ? search.FOUND.ATTR : -1;
}

}  // namespace

// A directory with files of every kind that a listing meets.
class DosFind : public DosTree {
protected:
    // DATA.DAT holds the four bytes "1 2\n" that the size check expects. "data2.dat" differs from
    // it only in case and one digit, which the wildcard cases rely on.
    void SetUp() override {
        DosTree::SetUp();
        PUT("DATA.DAT", "1 2\n");
        PUT("data2.dat", "");
        PUT("Notes.txt", "");
        PUT("README", "");
        PUT(".hidden", "");
        PUT("ro.dat", "");
        // chmod runs after PUT because the file must exist first. Mode 0444 removes every write
        // bit, and the search is expected to report that as ATTR_READ_ONLY.
        chmod(AT("ro.dat").c_str(), 0444);
        PUT("archive.tar.gz", "");
        MKDIR("sub");
    }
};

// A pattern without a dot has an empty extension, so "*" and "*." match only "README", "sub" and
// the dot entries, never "Notes.txt". A drive prefix or a path with ".." still searches the
// fixture's own directory.
TEST_F(DosFind, WildcardsHaveTheirDosMeaning) {
    struct Case {
        TEXT pattern;
        std::vector<TEXT> names;
    } cases[] = {
        {"*.*",
         {".", "..", ".hidden", "archive.tar.gz", "DATA.DAT", "data2.dat", "Notes.txt", "README", "ro.dat",
          "sub"}},
        {"*.dat", {"DATA.DAT", "data2.dat", "ro.dat"}},
        {"DATA?.*", {"DATA.DAT", "data2.dat"}},
        {"d*.DAT", {"DATA.DAT", "data2.dat"}},
        {"*", {".", "..", "README", "sub"}},
        {"*.", {".", "..", "README", "sub"}},
        {"readme", {"README"}},
        {"????", {".", "..", "sub"}},  // "?" stands for nothing only behind the end of a name
        {"??????", {".", "..", "README", "sub"}},
        {"*.?", {".", "..", "README", "sub"}},
        {"*.g?", {"archive.tar.gz"}},
        {"sub", {"sub"}},
        {"nothing*.xyz", {}},
        {"c:*.txt", {"Notes.txt"}},
        {"SUB\\..\\*.TXT", {"Notes.txt"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FIND_ALL(c.pattern, ATTR_ANY), c.names) << c.pattern;
}

// The name part and the extension are matched on their own. "*" fills the rest of its part, so
// "*A.DAT" matches "B.DAT". A trailing "?" may stand for nothing, so "DATA?.*" takes "DATA1" and
// "DATA.X" but not "DATA12". An empty pattern matches nothing.
TEST(DosNameMatch, MatchesNamePartAndExtensionSeparately) {
    struct Case {
        TEXT pattern, name;
        bool match;
    } cases[] = {
        {"*.*", "A", true},          {"*.*", "A.B", true},       {"*", "A.B", false},
        {"*.DAT", "x.dat", true},    {"*.DAT", "x.data", false}, {"*A.DAT", "B.DAT", true},
        {"DATA?.*", "DATA.X", true}, {"DATA?.*", "DATA1", true}, {"DATA?.*", "DATA12", false},
        {"?.?", "A.B", true},        {"?.?", "AB.C", false},     {"A?C", "A.C", false},
        {"\x84*.*", "\x8E.X", true}, {"", "A", false},           {".*", ".profile", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DOS_NAME_MATCHES(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// A plain file gives 0, a leading dot gives ATTR_HIDDEN, and a host file without write bits gives
// ATTR_READ_ONLY. "data.dat" finds "DATA.DAT", so the lookup ignores case.
TEST_F(DosFind, AttributesComeFromTheHost) {
    EXPECT_EQ(ATTR_OF("DATA.DAT"), 0);
    EXPECT_EQ(ATTR_OF("sub"), ATTR_DIRECTORY);
    EXPECT_EQ(ATTR_OF(".hidden"), ATTR_HIDDEN);
    EXPECT_EQ(ATTR_OF("ro.dat"), ATTR_READ_ONLY);
    EXPECT_EQ(ATTR_OF("*."), ATTR_DIRECTORY) << "the '.' entry is a directory, not hidden";
    DOS_SEARCH search;
    bool found;
    DOS_FIND_FIRST("data.dat", ATTR_ANY, search, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(search.FOUND.SIZE, 4);
}

// With attributes 0 only plain and read-only files come back. ATTR_DIRECTORY adds the directories,
// including "." and "..", but still not ".hidden". Asking for volume labels returns an empty list.
TEST_F(DosFind, HiddenAndDirectoryEntriesOnlyWhenAskedFor) {
    EXPECT_EQ(FIND_ALL("*.*", 0), (std::vector<TEXT>{"archive.tar.gz", "DATA.DAT", "data2.dat", "Notes.txt",
                                                     "README", "ro.dat"}));
    EXPECT_EQ(FIND_ALL("*.*", ATTR_DIRECTORY),
              (std::vector<TEXT>{".", "..", "archive.tar.gz", "DATA.DAT", "data2.dat", "Notes.txt", "README",
                                 "ro.dat", "sub"}));
    EXPECT_EQ(FIND_ALL("*.*", ATTR_VOLUME), std::vector<TEXT>{}) << "there are no volume labels";
}

// An empty subdirectory lists only "." and "..". A missing directory, a file used as a directory,
// and any drive other than C all give an empty list rather than an error.
TEST_F(DosFind, TheRootHasNoDotEntriesAndMissingPlacesGiveNothing) {
    std::vector<TEXT> root = FIND_ALL("c:\\*.*", ATTR_ANY);
    EXPECT_FALSE(root.empty());
    for (const TEXT& name : root) EXPECT_TRUE(name != "." && name != "..");
    EXPECT_EQ(FIND_ALL("sub\\*.*", ATTR_ANY), (std::vector<TEXT>{".", ".."}));
    EXPECT_EQ(FIND_ALL("missing\\*.*", ATTR_ANY), std::vector<TEXT>{});
    EXPECT_EQ(FIND_ALL("data.dat\\*.*", ATTR_ANY), std::vector<TEXT>{});
    EXPECT_EQ(FIND_ALL("d:\\*.*", ATTR_ANY), std::vector<TEXT>{});
}

// A host name byte with no code page 437 form is shown as "?".
TEST_F(DosFind, HostNamesAreShownInCodePage437) {
    PUT("Äpfel.dat", "");
    PUT("\xFF.bad", "");
    EXPECT_EQ(FIND_ALL("\x84*.dat", ATTR_ANY), std::vector<TEXT>{"\x8Epfel.dat"});
    EXPECT_EQ(FIND_ALL("*.bad", ATTR_ANY), std::vector<TEXT>{"?.bad"});
}

// Any path on drive C succeeds, even a directory that does not exist, and reports the same total
// as the drive's root. For other drives the call fails and sets both outputs to -1.
TEST_F(DosFind, DiskSpaceOfAnExistingDirectoryOnDriveC) {
    long long freeBytes = 0, totalBytes = 0;
    EXPECT_TRUE(DOS_DISK_SPACE(DOS + "\\", freeBytes, totalBytes));
    EXPECT_GT(totalBytes, 0);
    EXPECT_GE(freeBytes, 0);
    EXPECT_LE(freeBytes, totalBytes);
    EXPECT_TRUE(DOS_DISK_SPACE("c:", freeBytes, totalBytes));
    // A directory that does not exist is still on drive C:.
    long long missingFree = 0, missingTotal = 0;
    EXPECT_TRUE(DOS_DISK_SPACE(DOS + "\\missing\\place\\", missingFree, missingTotal));
    EXPECT_EQ(missingTotal, totalBytes);
    for (const char* place : {"d:\\", "A:", "e:\\missing\\"}) {
        freeBytes = totalBytes = 0;
        EXPECT_FALSE(DOS_DISK_SPACE(place, freeBytes, totalBytes)) << place;
        EXPECT_EQ(freeBytes, -1);
        EXPECT_EQ(totalBytes, -1);
    }
}
