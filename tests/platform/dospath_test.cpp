/*
 * Checks how DOS paths typed by a program become full DOS paths and host paths. DOS_FULL_PATH and
 * DOS_EXPAND_PATH expand a name against the host current directory as seen under drive C, and the
 * second also reports why it failed. DOS_TO_HOST maps each component to an existing host entry
 * regardless of case. DOS_SPLIT_PATH cuts a path into directory, name and extension, and
 * IS_DOS_DEVICE recognises bare device names. Several tests chdir into fixture directories, so
 * relative names resolve against the host working directory. Code page 437 letters are converted
 * in both directions between DOS names and host names.
 */
#include "platform/dospath.h"

#include <gtest/gtest.h>

#include "support/dos_fixture.h"

using DosPath = DosTree;

// The cases pin down each rule. Relative names join the current directory and keep their case, "."
// and ".." collapse, "/" and "//" become one backslash, and "c:" with no backslash is relative. A
// leading backslash means the root of c, shown as lower-case "c:", and ".." above the root stays
// at the root. Empty input gives the current directory with a trailing backslash, and wildcards
// pass through unchanged. Other drives are normalised but not looked up, keeping the case of the
// drive letter. A bare device name stays as typed, while "LPT1:" is taken as a file name.
TEST_F(DosPath, FullPathExpandsAsDosDoesInTheCurrentDirectory) {
    MKDIR("Stat");
    ASSERT_EQ(chdir(AT("Stat").c_str()), 0);
    const TEXT here = DOS + "\\Stat";
    struct Case {
        TEXT typed, full;
    } cases[] = {
        {"data.dat", here + "\\data.dat"},
        {"Data.DAT", here + "\\Data.DAT"},
        {"..\\x.dat", DOS + "\\x.dat"},
        {".\\sub\\..\\y.dat", here + "\\y.dat"},
        {"sub//z.dat", here + "\\sub\\z.dat"},
        {"sub/z.dat", here + "\\sub\\z.dat"},
        {"c:data.dat", here + "\\data.dat"},
        {"C:DATA.DAT", here + "\\DATA.DAT"},
        {"\\data\\x.dat", "c:\\data\\x.dat"},
        {"/data/x.dat", "c:\\data\\x.dat"},
        {"C:\\DATA\\X.DAT", "c:\\DATA\\X.DAT"},
        {"c:\\a\\..\\..\\..\\b", "c:\\b"},
        {"c:\\", "c:\\"},
        {"\\", "c:\\"},
        {"c:\\..", "c:\\"},
        {"", here + "\\"},
        {"sub\\", here + "\\sub\\"},
        {"*.DAT", here + "\\*.DAT"},
        {"d:\\x.dat", "d:\\x.dat"},
        {"D:x.dat", "D:\\x.dat"},
        {"a:\\data\\..\\r.txt", "a:\\r.txt"},
        {"nul", "nul"},
        {"LPT1:", here + "\\LPT1:"},
        {"c:\\tmp\\con.txt", "c:\\tmp\\con.txt"},
        {"c:\\tmp\\nul", "c:\\tmp\\nul"},
    };
    // Every case must succeed and give exactly the expected text. The current directory set by
    // chdir above is what the relative cases join.
    for (const Case& c : cases) {
        TEXT full;
        EXPECT_TRUE(DOS_FULL_PATH(c.typed, full)) << c.typed;
        EXPECT_EQ(full, c.full) << c.typed;
    }
}

// TEXT("a\0b", 3) keeps its embedded NUL because the length is given, and such a name cannot be a
// host path. On refusal, full must keep its old value.
TEST_F(DosPath, FullPathRefusesWhatCannotBeAPath) {
    TEXT full = "unchanged";
    EXPECT_FALSE(DOS_FULL_PATH(TEXT("a\0b", 3), full));
    EXPECT_FALSE(DOS_FULL_PATH("c:\\" + TEXT(300, 'x'), full));
    EXPECT_EQ(full, "unchanged");
}

// Both refusals leave full untouched. problem is set on success as well, to PATH_OK.
TEST_F(DosPath, FullPathTellsWhyItHasNone) {
    TEXT full = "unchanged";
    PATH_PROBLEM problem;
    EXPECT_FALSE(DOS_EXPAND_PATH("c:\\" + TEXT(300, 'x'), full, problem));
    EXPECT_EQ(problem, PATH_TOO_LONG);
    EXPECT_FALSE(DOS_EXPAND_PATH(TEXT("a\0b", 3), full, problem));
    EXPECT_EQ(problem, PATH_NOT_A_NAME);
    EXPECT_EQ(full, "unchanged");
    ASSERT_TRUE(DOS_EXPAND_PATH("x.dat", full, problem));
    EXPECT_EQ(problem, PATH_OK);
}

// A current directory deeper than 255 characters is still
// reached: its files open by relative names, and only the 255-character text
// of a full path is refused, with its reason.
TEST_F(DosPath, ADeepCurrentDirectoryIsReachedAndTooLongToShow) {
    // Fifteen nested directories of 200 characters each. A relative name inside them still reaches
    // the host file, while the full DOS text is refused.
    const std::string part(200, 'd');
    for (int i = 0; i < 15; i++) {
        ASSERT_EQ(mkdir(part.c_str(), 0755), 0);
        ASSERT_EQ(chdir(part.c_str()), 0);
    }
    std::ofstream("deep.dat") << "1\n";
    std::string host;
    ASSERT_TRUE(DOS_TO_HOST("deep.dat", host));
    // Each level adds a separator and 200 characters, so 15 * 201 = 3015 characters. The final 9
    // characters are "/deep.dat".
    EXPECT_EQ(host.size(), HOST.size() + 15 * 201 + 9);
    EXPECT_EQ(access(host.c_str(), R_OK), 0);
    TEXT full;
    PATH_PROBLEM problem;
    EXPECT_FALSE(DOS_EXPAND_PATH("deep.dat", full, problem));
    EXPECT_EQ(problem, PATH_TOO_LONG);
}

// With the current directory removed, any relative name fails with PATH_NO_CURRENT_DIRECTORY and
// DOS_TO_HOST fails too. It must not resolve against some other directory. An absolute path still
// expands because it never needs the current directory.
TEST_F(DosPath, ARemovedCurrentDirectoryIsNotTakenForAnother) {
    MKDIR("gone");
    ASSERT_EQ(chdir(AT("gone").c_str()), 0);
    ASSERT_EQ(rmdir(AT("gone").c_str()), 0);
    TEXT full = "unchanged";
    PATH_PROBLEM problem;
    EXPECT_FALSE(DOS_EXPAND_PATH("x.dat", full, problem));
    EXPECT_EQ(problem, PATH_NO_CURRENT_DIRECTORY);
    std::string host;
    EXPECT_FALSE(DOS_TO_HOST("x.dat", host));
    ASSERT_TRUE(DOS_EXPAND_PATH("c:\\tmp\\x.dat", full, problem));
    EXPECT_EQ(full, "c:\\tmp\\x.dat");
}

// The host directory name appears in the full path in its code page 437 form, not as host bytes.
TEST_F(DosPath, FullPathShowsHostDirectoryNamesInCodePage437) {
    MKDIR("Äpfel");
    ASSERT_EQ(chdir(AT("Äpfel").c_str()), 0);
    TEXT full;
    ASSERT_TRUE(DOS_FULL_PATH("x.dat", full));
    EXPECT_EQ(full, DOS +
                        "\\\x8E"
                        "pfel\\x.dat");
}

// The directory part runs up to the last backslash or drive colon. The extension starts at the
// last dot after it and keeps the dot, so "c:x.y.z" gives name "x.y", and a dot inside a directory
// name is ignored. Outputs are preset to "?" so that even empty results must be written.
TEST(DosSplitPath, SplitsLikeFSplit) {
    struct Case {
        TEXT path, dir, name, ext;
    } cases[] = {
        {"c:\\data\\x.dat", "c:\\data\\", "x", ".dat"},
        {"c:\\data\\", "c:\\data\\", "", ""},
        {"c:\\a.b\\c", "c:\\a.b\\", "c", ""},
        {"c:x.y.z", "c:", "x.y", ".z"},
        {"x", "", "x", ""},
        {"c:\\*.*", "c:\\", "*", ".*"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        TEXT dir = "?", name = "?", ext = "?";
        DOS_SPLIT_PATH(c.path, dir, name, ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

// Only a bare device name counts, in any case, and the upper-case form is returned. A drive, a
// directory, a colon, a trailing dot or an extension makes it an ordinary name. The numbered names
// stop at lpt4 and com3 in these cases, since lpt5 and com10 are refused.
TEST(DosDevice, RecognisesDeviceNamesAsDosDoes) {
    struct Case {
        TEXT name;
        bool device;
        TEXT upper;
    } cases[] = {
        {"nul", true, "NUL"},       {"Con", true, "CON"},
        {"PRN:", false, ""},        {"lpt4", true, "LPT4"},
        {"clock$", true, "CLOCK$"}, {"aux", true, "AUX"},
        {"com3", true, "COM3"},     {"c:\\x\\nul.txt", false, ""},
        {"c:nul", false, ""},       {"/tmp/lpt1", false, ""},
        {"nul.", false, ""},        {"lpt5", false, ""},
        {"con.dat", false, ""},     {"aux.txt", false, ""},
        {"c:\\x\\prn", false, ""},  {"CLOCK$.x", false, ""},
        {"com10", false, ""},       {"nullx", false, ""},
        {"null", false, ""},        {"c:\\nul\\x.dat", false, ""},
        {"xnul", false, ""},        {"", false, ""},
        {"c:", false, ""},          {"prn::", false, ""},
    };
    for (const Case& c : cases) {
        TEXT upper;
        EXPECT_EQ(IS_DOS_DEVICE(c.name, upper), c.device) << c.name;
        if (c.device) {
            EXPECT_EQ(upper, c.upper) << c.name;
        }
    }
    // IS_PRINTER_DEVICE compares upper-case names only: "lpt1" fails. It is meant to take the
    // upper form that IS_DOS_DEVICE returns.
    EXPECT_TRUE(IS_PRINTER_DEVICE("LPT1"));
    EXPECT_TRUE(IS_PRINTER_DEVICE("PRN"));
    EXPECT_FALSE(IS_PRINTER_DEVICE("AUX"));
    EXPECT_FALSE(IS_PRINTER_DEVICE("lpt1"));
}

// Each component is matched against existing host entries without regard to case. A component with
// no host match keeps its typed spelling, for example "new.txt" and "newdir\\New.Txt". The DOS
// root "c:\\" maps to the host root "/".
TEST_F(DosPath, HostPathMatchesEachComponentWithoutRegardToCase) {
    MKDIR("Stat");
    PUT("Stat/Data.DAT", "1 2\n");
    struct Case {
        TEXT dos;
        std::string host;
    } cases[] = {
        {DOS + "\\stat\\data.dat", AT("Stat/Data.DAT")},
        {DOS + "\\STAT\\DATA.DAT", AT("Stat/Data.DAT")},
        {"stat\\data.dat", AT("Stat/Data.DAT")},
        {"STAT", AT("Stat")},
        {"stat\\new.txt", AT("Stat/new.txt")},
        {"newdir\\New.Txt", AT("newdir/New.Txt")},
        {"data.dat\\x", AT("data.dat/x")},
        {"c:\\", "/"},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_TRUE(DOS_TO_HOST(c.dos, host)) << c.dos;
        EXPECT_EQ(host, c.host) << c.dos;
    }
}

// When several host names differ only in case, an exact match wins. Otherwise the smallest in byte
// order is chosen, and upper-case letters sort first, so "aBc" finds "ABC".
TEST_F(DosPath, HostPathPrefersTheExactNameAndIsStableOtherwise) {
    for (const char* name : {"abc", "aBC", "Abc", "ABC", "abC", "AbC"}) PUT(name, "");
    PUT("Report.TXT", "");
    struct Case {
        TEXT dos;
        std::string host;
    } cases[] = {
        {"abc", AT("abc")},
        {"ABC", AT("ABC")},
        {"aBc", AT("ABC")},  // no exact match: the first in byte order
        {"report.txt", AT("Report.TXT")},
    };
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(DOS_TO_HOST(c.dos, host)) << c.dos;
        EXPECT_EQ(host, c.host) << c.dos;
    }
}

// Lower-case national letters find the host's capitalised directory. DOS_NAME_OF_HOST turns host
// characters with no code page 437 form into "?", and HOST_NAME_OF_DOS encodes the DOS bytes back
// into host text.
TEST_F(DosPath, HostPathTranslatesNationalLettersBothWays) {
    MKDIR("Äpfel");
    std::string host;
    ASSERT_TRUE(DOS_TO_HOST("\x84pfel\\\x94l.dat", host));  // "äpfel\öl.dat"
    EXPECT_EQ(host, AT("Äpfel/öl.dat"));
    EXPECT_EQ(DOS_NAME_OF_HOST("Ä\xff€"), "\x8E??");
    EXPECT_EQ(HOST_NAME_OF_DOS("\x8E\xFD.dat"), "Ä².dat");
}

TEST_F(DosPath, ADirectoryWithoutCodePage437NameIsStillReachable) {
    MKDIR("日本");
    ASSERT_EQ(chdir(AT("日本").c_str()), 0);
    TEXT full;
    ASSERT_TRUE(DOS_FULL_PATH("x.dat", full));
    EXPECT_EQ(full, DOS + "\\??\\x.dat");
    std::string host;
    ASSERT_TRUE(DOS_TO_HOST(full, host));
    EXPECT_EQ(host, AT("日本/x.dat"));
}

// Other drives and device names have no host path. The output string keeps its old value on each
// refusal.
TEST_F(DosPath, HostPathRefusesOtherDrivesAndDevices) {
    std::string host = "unchanged";
    for (const char* name : {"d:\\x.dat", "A:X", "nul", "COM1"})
        EXPECT_FALSE(DOS_TO_HOST(name, host)) << name;
    EXPECT_EQ(host, "unchanged");
}

// Folding maps ASCII and national lower-case letters to their capitals. Letters that are not a
// lower/upper pair stay different, and non-letters such as '{' pass unchanged.
TEST(DosNameCase, FoldsLettersAndNationalCapitals) {
    EXPECT_TRUE(DOS_SAME_NAME("data.dat", "DATA.DAT"));
    EXPECT_TRUE(DOS_SAME_NAME("\x84\x86\x94\x81", "\x8E\x8F\x99\x9A"));  // äåöü, ÄÅÖÜ
    EXPECT_FALSE(DOS_SAME_NAME("data.dat", "data.da"));
    EXPECT_FALSE(DOS_SAME_NAME("a", "\x8E"));
    EXPECT_EQ(DOS_UPCASE_CHAR('{'), '{');
}
