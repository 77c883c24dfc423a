// The directory listing: the mask question with its colours and recall, the
// split of a mask, the entries five to a line with their flags, the pause
// after a page, and the summary line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dialogue/screen.h"
#include "dirlist/dirlist.h"
#include "support/input_fixture.h"
#include "support/key_script.h"

namespace {

// Each test starts from reset program state with its own scratch folder. HERE comes from the DOS
// expansion of the empty name, so the expected texts below are built from it rather than from a
// fixed path.
class DirList : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    TEXT HERE;  // the folder as a DOS directory ending in "\", drive letter in capitals
    void SetUp() override {
        RESET_TEST_STATE();
        DOS_FULL_PATH("", HERE);
        // The expected rows below name drive C (the volume line and the summary's " on C:"), so
        // the expansion's drive letter is set to match.
        HERE[0] = 'C';
    }
    // The names F001.DAT, F002.DAT and so on sort in number order and each fits one 15-column
    // field, so a test can compute the row and field where every file appears.
    void MAKE_FILES(int count) const {
        for (int i = 1; i <= count; i++) {
            char name[32];
            std::snprintf(name, sizeof name, "F%03d.DAT", i);
            FOLDER.WRITE(name, "x");
        }
    }
};

// The entry field of a name and its flags.
std::string FIELD(const std::string& text) { return PAD_RIGHT(15, text); }

}  // namespace

// The question fills row 1 and the echoed answer row 2. The text first is 34 characters, so
// highStart is 35 and highEnd is 42: exactly the eight columns of "Enter 0 " are highlighted, and
// every other column of row 1 is normal.
TEST_F(DirList, MaskQuestionColours) {
    TYPE_LINES({"0"});
    DIRECTORY_LISTING();
    const std::string first = "Enter a directory mask, e.g. *.* (";
    EXPECT_EQ(SCREEN_ROW_TEXT(1), first + "Enter 0 to exit directory)");
    EXPECT_EQ(SCREEN_ROW_TEXT(2), "? 0");
    const int highStart = static_cast<int>(first.size()) + 1;
    const int highEnd = highStart + 7;  // "Enter 0 "
    for (int col = 1; col <= static_cast<int>(SCREEN_ROW_TEXT(1).size()); col++) {
        bool high = col >= highStart && col <= highEnd;
        EXPECT_EQ(SCREEN.CELLS[1][col].FG, high ? HIGHLIGHT_TEXT : NORMAL_TEXT) << "column " << col;
        EXPECT_EQ(SCREEN.CELLS[1][col].BG, high ? HIGHLIGHT_BACK : NORMAL_BACK) << "column " << col;
    }
    // After the question the current attributes are back to normal, so later output is not drawn
    // highlighted.
    EXPECT_EQ(SCREEN.TEXT_ATTR, NORMAL_TEXT);
    EXPECT_EQ(SCREEN.BACK_ATTR, NORMAL_BACK);
}

// Blanks around 0 are ignored. Each answer ends the dialogue after one question, and the empty key
// queue shows that no further line was read.
TEST_F(DirList, ZeroWithBlanksEndsTheDialogue) {
    const char* answers[] = {"0", " 0", "0 ", "  0  "};
    for (const char* answer : answers) {
        RESET_TEST_STATE();
        TYPE_LINES({answer});
        DIRECTORY_LISTING();
        // The screen drops the trailing blanks of the echoed answer, hence TRIM_RIGHT of the typed
        // text.
        EXPECT_EQ(SHOWN(), "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)\n" +
                               TRIM_RIGHT("? " + std::string(answer)))
            << '"' << answer << '"';
        EXPECT_TRUE(KEY_QUEUE_EMPTY());
    }
}

// The mask is the answer trimmed and put in capitals, with a byte above 127 left as it is. Only an
// empty answer or exactly "0" leaves the remembered answer unchanged; " 0 " is remembered as
// typed, although its mask is "0".
TEST_F(DirList, TheAnswerIsCleanedIntoAMask) {
    struct CASE {
        const char* answer;
        const char* mask;
    } cases[] = {{"c:\\data\\*.dat", "C:\\DATA\\*.DAT"},
                 {" *.dat ", "*.DAT"},
                 {"my data*", "MY DATA*"},
                 {"", ""},
                 {"\xE4*.x", "\xE4*.X"},
                 {"0", "0"},
                 {" 0 ", "0"}};
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        TYPE_LINES({c.answer});
        TEXT remembered = "old", mask;
        ASK_DIRECTORY_MASK(remembered, mask);
        EXPECT_EQ(mask, c.mask) << c.answer;
        std::string a = c.answer;
        EXPECT_EQ(remembered, a.empty() || a == "0" ? "old" : a) << c.answer;
    }
}

// Up arrow at the second question recalls "*.dat". Return lists it again and 0 ends the dialogue,
// so the heading and A.DAT each appear twice and B.TXT never appears.
TEST_F(DirList, TheRememberedMaskIsRecalled) {
    FOLDER.WRITE("A.DAT", "x");
    FOLDER.WRITE("B.TXT", "x");
    MEMORY_KEYS("*.dat\r");
    MEMORY_EXTENDED_KEY(KEY_UP);
    MEMORY_KEYS("\r0\r");
    DIRECTORY_LISTING();
    EXPECT_EQ(ROWS_STARTING_WITH("Directory using mask " + HERE + "*.DAT"), 2);
    EXPECT_EQ(ROWS_STARTING_WITH("A.DAT"), 2);
    EXPECT_FALSE(SCREEN_HAS("B.TXT"));
}

// A mask without a backslash or colon is all pattern, even a name like SUB. A trailing backslash
// or a bare root gives the pattern *.*. A drive alone stands for that drive's current directory,
// which is HERE for C. ".." is resolved against the current directory.
TEST_F(DirList, SplittingAMask) {
    TEXT up;
    // This is the parent of the current folder, in the same DOS form as HERE.
    DOS_FULL_PATH("..\\", up);
    up[0] = 'C';
    struct CASE {
        TEXT mask;
        TEXT directory;
        TEXT pattern;
    } cases[] = {
        {"", HERE, "*.*"},       {"*.DAT", HERE, "*.DAT"},
        {"SUB", HERE, "SUB"},    {"SUB\\", HERE + "SUB\\", "*.*"},
        {"..\\*.*", up, "*.*"},  {"C:\\DATA\\*.DAT", "C:\\DATA\\", "*.DAT"},
        {"C:\\", "C:\\", "*.*"}, {"C:", HERE, "*.*"},
        {"D:\\X", "D:\\", "X"},
    };
    for (const CASE& c : cases) {
        TEXT directory, pattern;
        SPLIT_MASK(c.mask, directory, pattern);
        EXPECT_EQ(directory, c.directory) << c.mask;
        EXPECT_EQ(pattern, c.pattern) << c.mask;
    }
}

// Row 1 starts with "." and "..", flagged d. Sixteen full rows hold 80 entries; the pause then
// takes row 17 with the typed line echoed, the last three files take row 18, and the summary takes
// row 19.
TEST_F(DirList, EightyThreeEntriesPauseAfterEighty) {
    MAKE_FILES(81);  // with "." and ".." 83 entries
    TYPE_LINES({"go on"});
    LIST_DIRECTORY(HERE, "*.*", DIRECTORY_PAGE);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), TRIM_RIGHT(FIELD(".d") + FIELD("..d") + FIELD("F001.DAT") +
                                             FIELD("F002.DAT") + FIELD("F003.DAT")));
    for (int row = 2; row <= 16; row++) {
        std::string expected;
        for (int k = 0; k < 5; k++) {
            char name[32];
            // The entry in row r, field k is number (r-1)*5+k+1. The two dot entries come first,
            // so the file number is two less: row 2, k 0 gives F004.
            std::snprintf(name, sizeof name, "F%03d.DAT", (row - 1) * 5 + k - 1);
            expected += FIELD(name);
        }
        EXPECT_EQ(SCREEN_ROW_TEXT(row), TRIM_RIGHT(expected)) << "row " << row;
    }
    EXPECT_EQ(SCREEN_ROW_TEXT(17), "Return to continue go on");
    EXPECT_EQ(SCREEN_ROW_TEXT(18), TRIM_RIGHT(FIELD("F079.DAT") + FIELD("F080.DAT") + FIELD("F081.DAT")));
    // The file count is right-aligned in four columns, and the summary ends with the drive.
    EXPECT_EQ(SCREEN_ROW_TEXT(19).rfind("  81 files, 2 directories, ", 0), 0u) << SCREEN_ROW_TEXT(19);
    EXPECT_NE(SCREEN_ROW_TEXT(19).find(" bytes free of "), std::string::npos);
    EXPECT_EQ(SCREEN_ROW_TEXT(19).substr(SCREEN_ROW_TEXT(19).size() - 6), " on C:");
    // There is exactly one pause, and it consumes the one typed line.
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
}

// A directory is flagged d, a name starting with a dot h, and a file without write permission r,
// with the flags written right after the name. Sorted, the five entries fill row 1 exactly; "."
// and ".." count as directories, which gives 2 files and 3 directories.
TEST_F(DirList, FlagsOfDirectoriesHiddenAndReadOnlyEntries) {
    ASSERT_EQ(mkdir((FOLDER.PATH + "/DATA").c_str(), 0755), 0);
    FOLDER.WRITE(".IO.SYS", "x");
    ASSERT_EQ(chmod((FOLDER.PATH + "/.IO.SYS").c_str(), 0444), 0);
    FOLDER.WRITE("PLAIN.TXT", "x");
    LIST_DIRECTORY(HERE, "*.*", DIRECTORY_PAGE);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), FIELD(".d") + FIELD("..d") + FIELD(".IO.SYShr") + FIELD("DATAd") +
                                      TRIM_RIGHT(FIELD("PLAIN.TXT")));
    // Name and flags together are padded to the 15-column field: 9 characters plus 6 blanks.
    EXPECT_EQ(FIELD(".IO.SYShr"), ".IO.SYShr      ");
    // a full line of five is ended once: the summary follows at once
    EXPECT_EQ(SCREEN_ROW_TEXT(2).rfind("   2 files, 3 directories, ", 0), 0u) << SCREEN_ROW_TEXT(2);
}

// A name longer than one field takes as many whole 15-column fields as it needs. Its 29 characters
// need two fields, 30 columns, and the next entry starts in the field after them.
TEST_F(DirList, LongHostNamesTakeWholeFieldsAndNeverRunTogether) {
    const std::string longName = "C_A_RATHER_LONG_HOST_NAME.DAT";  // 29 characters: two fields
    for (const char* name : {"A.DAT", "B.DAT", "D.DAT"}) FOLDER.WRITE(name, "x");
    FOLDER.WRITE(longName, "x");
    LIST_DIRECTORY(HERE, "*.*", DIRECTORY_PAGE);
    // four fields used: the long name does not fit behind them and starts the next line
    EXPECT_EQ(SCREEN_ROW_TEXT(1), FIELD(".d") + FIELD("..d") + FIELD("A.DAT") + TRIM_RIGHT(FIELD("B.DAT")));
    EXPECT_EQ(SCREEN_ROW_TEXT(2), PAD_RIGHT(30, longName) + "D.DAT");
    // The long name counts as one file, so A, B, D and it make 4.
    EXPECT_EQ(SCREEN_ROW_TEXT(3).rfind("   4 files, 2 directories, ", 0), 0u) << SCREEN_ROW_TEXT(3);
}

// Rows 1 to 15 hold 75 entries and row 16 the last four short ones. The long name needs two fields
// but only one is left, so it moves to row 17 alone, and the pause after the 80th entry gets row
// 18 to itself before the summary.
TEST_F(DirList, APageThatEndsInsideALinePausesOnALineOfItsOwn) {
    MAKE_FILES(77);  // with "." and ".." 79 entries of one field: the long name is the 80th
    const std::string longName = "ZZ_A_RATHER_LONG_HOST_NAME.DAT";
    FOLDER.WRITE(longName, "x");
    TYPE_LINES({"go on"});
    LIST_DIRECTORY(HERE, "*.*", DIRECTORY_PAGE);
    EXPECT_EQ(SCREEN_ROW_TEXT(16),
              TRIM_RIGHT(FIELD("F074.DAT") + FIELD("F075.DAT") + FIELD("F076.DAT") + FIELD("F077.DAT")));
    EXPECT_EQ(SCREEN_ROW_TEXT(17), longName);
    EXPECT_EQ(SCREEN_ROW_TEXT(18), "Return to continue go on");
    EXPECT_EQ(SCREEN_ROW_TEXT(19).rfind("  78 files, 2 directories, ", 0), 0u) << SCREEN_ROW_TEXT(19);
}

TEST_F(DirList, NothingMatchesOrNoSuchDrive) {
    struct CASE {
        TEXT directory;
        TEXT pattern;
        bool space;
    } cases[] = {{HERE, "*.XYZ", true}, {HERE + "NOWHERE\\", "*.*", true}, {"D:\\", "*.*", false}};
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        LIST_DIRECTORY(c.directory, c.pattern, DIRECTORY_PAGE);
        // A pattern that matches nothing, or a missing subdirectory, still ends with the
        // free-space figures. An unknown drive ends the summary after the directory count.
        if (c.space)
            EXPECT_EQ(SCREEN_ROW_TEXT(1).rfind("   0 files, 0 directories, ", 0), 0u) << SCREEN_ROW_TEXT(1);
        else
            EXPECT_EQ(SHOWN(), "   0 files, 0 directories") << c.directory;
    }
}

// The lower-case mask matches the mixed-case host name, which is listed as it is, while the
// heading shows the mask in capitals. The free-space figures are taken from row 6 itself because
// they depend on the host.
TEST_F(DirList, ALowerCaseMaskIsListedAndShownInCapitals) {
    FOLDER.WRITE("Data.Dat", "x");
    FOLDER.WRITE("other.txt", "x");
    TYPE_LINES({"*.dat", "0"});
    DIRECTORY_LISTING();
    EXPECT_EQ(SHOWN(),
              "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)\n"
              "? *.dat\n"
              "Volume in drive C has no label  (d=directory, h=hidden, r=readonly)\n"
              "Directory using mask " +
                  HERE + "*.DAT\n" + TRIM_RIGHT(FIELD("Data.Dat")) + "\n" + SCREEN_ROW_TEXT(6) +
                  "\n"
                  "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)\n"
                  "? 0");
    // Only the counts are fixed: one file, and no directories, since "." and ".." do not match
    // *.DAT.
    EXPECT_EQ(SCREEN_ROW_TEXT(6).rfind("   1 files, 0 directories, ", 0), 0u);
}

// Ctrl-C arrives as a batch of its own, then an empty batch, then the rest. The abort is not
// confirmed, and the answer 0 still ends the dialogue, leaving one question row and one "? 0" row
// on the screen.
TEST_F(DirList, AnAbortNotConfirmedAsksTheMaskAgain) {
    KEY_BATCHES({"\x03", "", "x0\r"});
    DIRECTORY_LISTING();
    EXPECT_TRUE(SCREEN_HAS("You requested program abort"));
    EXPECT_EQ(ROWS_STARTING_WITH("Enter a directory mask"), 1);
    EXPECT_EQ(ROWS_STARTING_WITH("? 0"), 1);
}
