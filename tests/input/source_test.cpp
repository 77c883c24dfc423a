// The data source question and the file name question: defaults, help,
// recall, the name checks, device names, the expanded name and the missing
// file with its offer of a directory listing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "input/datafile.h"
#include "input/source.h"
#include "support/input_fixture.h"
#include "support/key_script.h"

namespace {

class Source : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    void SetUp() override { RESET_TEST_STATE(); }
    void TearDown() override { CLOSE_DATA_FILE(); }
};

struct ASKED {
    bool FROM_FILE = true;
    TEXT NAME;
    bool OK = false;
    int CODE = -1;  // exit code when the program ended
};

// SELECT runs the file question inside RUN_PROGRAM_PIECE, so a program end is caught and returned
// as CODE instead of ending the test. fromFile is the default answer, shown as the capital letter:
// true gives "(n,Y)", false gives "(N,y)".
ASKED SELECT(bool fromFile) {
    ASKED a;
    a.FROM_FILE = fromFile;
    a.CODE = RUN_PROGRAM_PIECE([&a] { SELECT_INPUT(a.FROM_FILE, a.NAME, a.OK); });
    return a;
}

}  // namespace

TEST_F(Source, EnterAloneChoosesTheFileAndTheNameIsExpanded) {
    FOLDER.WRITE("DATA.DAT", "X Y\n1 2\n");
    // The empty first line takes the default Y. The name typed in lower case still finds the file
    // written as DATA.DAT, and it comes back as the full name from c:\, all in lower case.
    TYPE_LINES({"", "data.dat"});
    ASKED a = SELECT(true);
    EXPECT_EQ(a.CODE, -1);
    EXPECT_TRUE(a.FROM_FILE);
    EXPECT_TRUE(a.OK);
    EXPECT_EQ(a.NAME, FOLDER.DOS_NAME("data.dat"));
    EXPECT_EQ(a.NAME.rfind("c:\\", 0), 0u);
    EXPECT_EQ(a.NAME.substr(a.NAME.size() - 9), "\\data.dat");
    EXPECT_EQ(a.NAME, LOWCASE_TEXT(a.NAME));
    // The recall and the last answer keep the name as typed, not the expanded form.
    EXPECT_EQ(INPUT_RECALL, "data.dat");
    EXPECT_EQ(LAST_ANSWER, "data.dat");
    EXPECT_EQ(SHOWN(), "INPUT FROM FILE (n,Y)?\nINPUT FILE NAME? data.dat");
    bool ok = false;
    OPEN_DATA_FILE(a.NAME, ok);
    EXPECT_TRUE(ok) << "the name found on the disk opens";
}

// With the default true, "n" overrides it. With the default false, Enter alone and a typed N both
// keep keyboard input. The prompt shows the typed letter after the question.
TEST_F(Source, KeyboardInputAsksNoName) {
    struct CASE {
        bool before;
        const char* keys;
        const char* prompt;
    } cases[] = {{true, "n\r", "INPUT FROM FILE (n,Y)? n"},
                 {false, "\r", "INPUT FROM FILE (N,y)?"},
                 {false, "N\r", "INPUT FROM FILE (N,y)? N"}};
    for (const CASE& c : cases) {
        // Each case resets keys, screen and recall, because they would otherwise carry over from
        // the case before.
        RESET_TEST_STATE();
        MEMORY_KEYS(c.keys);
        ASKED a = SELECT(c.before);
        EXPECT_EQ(a.CODE, -1);
        EXPECT_FALSE(a.FROM_FILE);
        EXPECT_TRUE(a.OK);
        EXPECT_EQ(SHOWN(), c.prompt);
    }
}

// A "?" at either question prints that question's help and asks again, so the name prompt appears
// twice. The default is false, so "y" is needed to reach the name question. The accepted name
// replaces the old recall.
TEST_F(Source, HelpAtBothQuestions) {
    FOLDER.WRITE("a.dat", "X\n");
    INPUT_RECALL = "before";
    TYPE_LINES({"?", "y", "?", "a.dat"});
    ASKED a = SELECT(false);
    EXPECT_TRUE(a.OK);
    EXPECT_TRUE(SCREEN_HAS("Input can be given from the keyboard, or can be read from a file."));
    EXPECT_TRUE(SCREEN_HAS("Give the name of the file where you have your data."));
    EXPECT_EQ(ROWS_STARTING_WITH("INPUT FILE NAME? "), 2);
    EXPECT_EQ(INPUT_RECALL, "a.dat");
}

TEST_F(Source, HelpLeavesTheRecallAlone) {
    INPUT_RECALL = "before";
    TYPE_LINES({"?", ""});
    // After the help, the empty name is refused with NO FILENAME. The abort key then stops the
    // piece, because nothing else is queued.
    MEMORY_KEYS("\x03");  // the queue ends in an abort request: nothing more typed
    TEXT name;
    bool ok = false;
    RUN_PROGRAM_PIECE([&] { ASK_INPUT_NAME(name, ok); });
    // Neither the "?" nor the refused empty answer replaced the recall.
    EXPECT_EQ(INPUT_RECALL, "before");
    EXPECT_TRUE(SCREEN_HAS("NO FILENAME"));
}

TEST_F(Source, TheUpArrowRecallsTheSwitchValueThenTheLastName) {
    FOLDER.WRITE("first.dat", "X\n");
    FOLDER.WRITE("second.dat", "X\n");
    INPUT_RECALL = "first.dat";
    // The up arrow puts INPUT_RECALL into the answer line, and Enter accepts it as typed.
    MEMORY_EXTENDED_KEY(KEY_UP);
    MEMORY_KEYS("\r");
    TEXT name;
    bool ok = false;
    ASK_INPUT_NAME(name, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(name, FOLDER.DOS_NAME("first.dat"));

    // The second call sees the changed recall, so the recall is read on each call and not kept
    // from the first.
    INPUT_RECALL = "second.dat";
    MEMORY_EXTENDED_KEY(KEY_UP);
    MEMORY_KEYS("\r");
    ASK_INPUT_NAME(name, ok);
    EXPECT_EQ(name, FOLDER.DOS_NAME("second.dat"));
}

// Each refused answer prints its message and asks again, and good.dat then succeeds. Device names
// are matched in any case and reported in upper case. Only CON adds the hint about answering N.
// Each case beeps once.
TEST_F(Source, DeviceNamesAndBadNamesAreAskedAgain) {
    FOLDER.WRITE("good.dat", "X\n");
    struct CASE {
        const char* typed;
        std::vector<std::string> lines;
    } cases[] = {
        {"con",
         {"CON IS NOT ACCEPTABLE FOR INPUT",
          "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION"}},
        {"CON",
         {"CON IS NOT ACCEPTABLE FOR INPUT",
          "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION"}},
        {"prn", {"PRN IS NOT ACCEPTABLE FOR INPUT"}},
        {"Nul", {"NUL IS NOT ACCEPTABLE FOR INPUT"}},
        {"lpt2", {"LPT2 IS NOT ACCEPTABLE FOR INPUT"}},
        {"com1", {"COM1 IS NOT ACCEPTABLE FOR INPUT"}},
        {"aux", {"AUX IS NOT ACCEPTABLE FOR INPUT"}},
        {"", {"NO FILENAME"}},
        {"a*.dat", {"CHARACTER * NOT ALLOWED IN FILENAME a*.dat"}},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        TYPE_LINES({c.typed, "good.dat"});
        TEXT name;
        bool ok = false;
        ASK_INPUT_NAME(name, ok);
        EXPECT_TRUE(ok) << c.typed;
        EXPECT_EQ(name, FOLDER.DOS_NAME("good.dat"));
        // The prompt row for an empty answer ends in a blank, and that blank is not part of the
        // shown text, so it is trimmed here.
        std::string expected = TRIM_RIGHT("INPUT FILE NAME? " + std::string(c.typed));
        for (const std::string& line : c.lines) expected += "\n" + line;
        expected += "\nINPUT FILE NAME? good.dat";
        EXPECT_EQ(SHOWN(), expected) << c.typed;
        EXPECT_EQ(SCREEN.BEEPS, 1) << c.typed;
    }
}

// The name in the NOT FOUND message is the expanded, lower-case name, even for "Missing.DAT".
// Enter then takes the default N of the directory question, so ok ends false and the piece returns
// -1 without ending the program.
TEST_F(Source, AMissingFileOffersTheDirectory) {
    FOLDER.WRITE("there.dat", "X\n");
    const char* cases[] = {"missing.dat", "Missing.DAT"};
    for (const char* typed : cases) {
        RESET_TEST_STATE();
        TYPE_LINES({typed, ""});
        TEXT name;
        bool ok = true;
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INPUT_NAME(name, ok); }), -1) << typed;
        EXPECT_FALSE(ok) << typed;
        EXPECT_EQ(name, FOLDER.DOS_NAME(LOWCASE_TEXT(typed)));
        EXPECT_EQ(SHOWN(), "INPUT FILE NAME? " + std::string(typed) + "\nFILE " + name +
                               " NOT FOUND\nDIRECTORY (N,y)?")
            << typed;
        EXPECT_EQ(SCREEN.BEEPS, 1);
    }
}

TEST_F(Source, TheDirectoryListingRunsUntilZero) {
    FOLDER.WRITE("there.dat", "X\n");
    TYPE_LINES({"missing.dat", "y", "", "0"});
    TEXT name;
    bool ok = true;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INPUT_NAME(name, ok); }), -1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(SCREEN_HAS("there.dat"));
    EXPECT_TRUE(SCREEN_HAS("   1 files, 2 directories"));
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
}

// It is there, so the user is not sent to look for it in the listing.
TEST_F(Source, AFileWithoutReadPermissionCannotBeRead) {
    // Permission bits do not stop the superuser, so the unreadable case cannot be made.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    FOLDER.WRITE("secret.dat", "X\n");
    ASSERT_EQ(chmod((FOLDER.PATH + "/secret.dat").c_str(), 0), 0);
    TYPE_LINES({"secret.dat"});
    TEXT name;
    bool ok = true;
    ASK_INPUT_NAME(name, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SHOWN(), "INPUT FILE NAME? secret.dat\nFILE " + name + " CANNOT BE READ");
}

TEST_F(Source, AnAbortNotConfirmedAsksTheNameAgain) {
    FOLDER.WRITE("a.dat", "X\n");
    // The "x" answers the abort question without confirming it, so the flag is cleared and only
    // "a.dat" reaches the name question.
    KEY_BATCHES({"\x03", "", "xa.dat\r"});
    TEXT name;
    bool ok = false;
    ASK_INPUT_NAME(name, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(ABORT_REQUESTED);
    EXPECT_TRUE(SCREEN_HAS("You requested program abort"));
}
