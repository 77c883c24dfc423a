/*
 * Tests the output dialogue. OUTPUT_CHOICE asks for an output name and checks it; for a file or
 * printer it also asks about form feeds and the left margin. ASK_OUTPUT_NAME and PRINTER_READY are
 * also tested alone. Each test runs in a scratch directory whose bin directory is the whole PATH;
 * SPOOLER_READY writes or removes an lpstat script there, and that decides whether a printer
 * counts as ready. Keys are fed in batches, and each run must use up the queue. Screen rows are
 * matched in order from row 4, with names returned as full lower-case paths joined by backslashes.
 */
#include "report/output.h"
#include "platform/text.h"
#include "support/key_script.h"
#include "support/report_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The output dialogue in a scratch directory, with a stand-in print spooler
// as the whole PATH.
class OutputTest : public ReportTest {
protected:
    // Holds the process PATH, which TearDown puts back because SetUp replaces it.
    std::string SAVED_PATH;
    TEXT DIR;  // the scratch directory as the dialogue shows it: full path, lower case

    void SetUp() override {
        ReportTest::SetUp();
        const char* path = getenv("PATH");
        SAVED_PATH = path ? path : "";
        MKDIR("bin");
        // The third argument 1 overwrites the existing PATH, so only the scratch bin directory is
        // searched.
        setenv("PATH", AT("bin").c_str(), 1);
        // DIR is the lower-case form of DOS, and the input file is data.dat inside it, which gives
        // the DUPLICATE NAME case a name to match.
        DIR = LOWCASE_TEXT(DOS);
        INPUT_NAME = DIR + "\\data.dat";
    }

    void TearDown() override {
        setenv("PATH", SAVED_PATH.c_str(), 1);
        ReportTest::TearDown();
    }

    void SPOOLER_READY(bool ready) {
        // Removing the script first makes each call start from no script; unlinking a missing file
        // fails quietly.
        unlink(AT("bin/lpstat").c_str());
        if (!ready) return;
        // The script prints one default destination line. Mode 0755 makes it executable, and the
        // ASSERT stops the test if chmod fails.
        PUT("bin/lpstat", "#!/bin/sh\necho 'system default destination: office'\n");
        ASSERT_EQ(chmod(AT("bin/lpstat").c_str(), 0755), 0);
    }

    // Only the first "<dir>" is replaced; 5 is its length.
    TEXT WITH_DIR(const TEXT& text) const {
        TEXT out = text;
        size_t at = out.find("<dir>");
        if (at != TEXT::npos) out.replace(at, 5, DIR);
        return out;
    }

    // The rows must stand on the screen in this order, each row whole.
    void EXPECT_ROWS_IN_ORDER(const std::vector<TEXT>& rows) const {
        // The search covers rows 4 to 24. Each found row moves the start past it, so a later
        // wanted row must stand lower. The first row not found ends the check with a failure that
        // lists the screen.
        int row = 4;
        for (const TEXT& wanted : rows) {
            TEXT expected = WITH_DIR(wanted);
            while (row <= 24 && SCREEN_ROW_TEXT(row) != expected) row++;
            if (row > 24) {
                ADD_FAILURE() << "row not found in order: " << expected << "\nscreen:\n"
                              << SCREEN_TEXT(4, 24);
                return;
            }
            row++;
        }
    }
};

// One dialogue run: the typed key batches, then the expected ok flag, file or screen, name,
// margin, form feed flag and screen rows in order.
struct CHOICE_CASE {
    const char* WHAT;
    std::vector<std::string> KEYS;  // batches: each is typed when the keys before it are used up
    bool OK;
    bool TO_FILE;
    TEXT NAME;
    int MARGIN;
    bool FORMFEED;
    std::vector<TEXT> ROWS;
};

// These are the prompts as shown with no answer; a case appends a blank and the typed answer when
// it wants the answered row.
const TEXT Q = "OUTPUT FILE NAME?";
const TEXT FF_NO = "FORMFEED TO SEPARATE PAGES (N,y)?";
const TEXT MARGIN_0 = "LEFT MARGIN (DEFAULT = 0)?";

TEST_F(OutputTest, NamesDevicesAndPageOptions) {
    // old.txt exists before all the cases so the overwrite cases find it, and its content must
    // still be "keep" at the end.
    PUT("old.txt", "keep");
    SPOOLER_READY(true);
    // UP brings back a recalled answer at the name question, as the recall cases below show.
    const std::string UP = EXT(KEY_UP);
    // Device names count only on their own. CON in any case is the screen, nul and LPT1 are
    // accepted, com1 and COM9 are refused, and clock$ is refused and asked again. The same names
    // with an extension, a path or a longer number become files under DIR. A refused character
    // shows its error; the up arrow brings the bad name back and it is refused again. Margin 21 is
    // refused and 20 is taken. Ctrl-C followed by a key other than TAB cancels the abort and
    // returns to the question.
    const CHOICE_CASE cases[] = {
        {"Enter is the screen", {"\r"}, true, false, "con", 0, false, {Q, "OUTPUT DIRECTED TO SCREEN"}},
        {"CON in capitals",
         {"CON\r"},
         true,
         false,
         "con",
         0,
         false,
         {Q + " CON", "OUTPUT DIRECTED TO SCREEN"}},
        {"nul is a file that exists",
         {"nul\ry\ry\r5\r"},
         true,
         true,
         "nul",
         5,
         true,
         {Q + " nul", "FILE nul ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE nul", FF_NO + " y", MARGIN_0 + " 5"}},
        {"com1", {"com1\r"}, false, false, "com1", 0, false, {Q + " com1", "com1 IS NOT ACCEPTABLE"}},
        {"COM9", {"COM9\r"}, false, false, "COM9", 0, false, {"COM9 IS NOT ACCEPTABLE"}},
        {"com1 with an extension is a file",
         {"com1.txt\r\r\r"},
         true,
         true,
         "<dir>\\com1.txt",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\com1.txt"}},
        {"com10 is a file name",
         {"com10\r\r\r"},
         true,
         true,
         "<dir>\\com10",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\com10", FF_NO, MARGIN_0}},
        {"clock$ is refused and asked again",
         {"clock$\r\r"},
         true,
         false,
         "con",
         0,
         false,
         {Q + " clock$", "FILENAME clock$ ILLEGAL", Q, "OUTPUT DIRECTED TO SCREEN"}},
        {"a file in the current directory, margin 21 refused",
         {"Report.TXT\r\r21\r20\r"},
         true,
         true,
         "<dir>\\report.txt",
         20,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\report.txt", FF_NO, MARGIN_0 + " 21",
          MARGIN_0 + " 20"}},
        {"a refused character, then the name recalled",
         {"a;b.txt\r" + UP + "\r\r"},
         true,
         false,
         "con",
         0,
         false,
         {"CHARACTER ; NOT ALLOWED IN FILENAME a;b.txt", Q + " a;b.txt",
          "CHARACTER ; NOT ALLOWED IN FILENAME a;b.txt", Q, "OUTPUT DIRECTED TO SCREEN"}},
        {"blanks inside a name, trimmed at its ends",
         {"  Q4 R.txt \r\r\r"},
         true,
         true,
         "<dir>\\q4 r.txt",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\q4 r.txt"}},
        {"long extension",
         {"results.text\r\r\r"},
         true,
         true,
         "<dir>\\results.text",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\results.text"}},
        {"long name",
         {"verylongname\r\r\r"},
         true,
         true,
         "<dir>\\verylongname",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\verylongname"}},
        {"two points",
         {"a.b.c\r\r\r"},
         true,
         true,
         "<dir>\\a.b.c",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\a.b.c"}},
        {"the input file",
         {"DATA.DAT\r"},
         false,
         false,
         "<dir>\\data.dat",
         0,
         false,
         {"DUPLICATE NAME <dir>\\data.dat"}},
        {"existing file kept",
         {"old.txt\rn\r"},
         false,
         false,
         "<dir>\\old.txt",
         0,
         false,
         {"FILE <dir>\\old.txt ALREADY EXISTS", "OVERWRITE (N,y)? n"}},
        {"existing file to overwrite",
         {"old.txt\ry\r\r\r"},
         true,
         true,
         "<dir>\\old.txt",
         0,
         false,
         {"FILE <dir>\\old.txt ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\old.txt"}},
        {"help, then the question again",
         {"?\r\r"},
         true,
         false,
         "con",
         0,
         false,
         {Q + " ?", "Output can be directed to the screen or to a file.", Q, "OUTPUT DIRECTED TO SCREEN"}},
        {"abort not confirmed",
         {"\x03", "", "x", "\r"},
         true,
         false,
         "con",
         0,
         false,
         {"You requested program abort", Q, "OUTPUT DIRECTED TO SCREEN"}},
        {"the input recall offered",
         {UP + "\r\r\r"},
         true,
         true,
         "<dir>\\x.lst",
         0,
         false,
         {Q + " x.lst", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\x.lst"}},
        {"a host device",
         {"c:\\dev\\full\r\r\r"},
         true,
         true,
         "c:\\dev\\full",
         0,
         false,
         {Q + " c:\\dev\\full", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\dev\\full", FF_NO}},
        {"a directory is left to the opening",
         {"bin\r\r\r"},
         true,
         true,
         "<dir>\\bin",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\bin"}},
        {"a ready printer",
         {"LPT1\r\r\r"},
         true,
         true,
         "LPT1",
         0,
         false,
         {Q + " LPT1", "OUTPUT DIRECTED TO PRINTER", FF_NO}},
        {"prn with an extension is a file",
         {"prn.txt\r\r\r"},
         true,
         true,
         "<dir>\\prn.txt",
         0,
         false,
         {Q + " prn.txt", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\prn.txt", FF_NO}},
        {"nul with a path is a file",
         {"sub\\NUL\r\r\r"},
         true,
         true,
         "<dir>\\sub\\nul",
         0,
         false,
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\sub\\nul", FF_NO}},
    };
    // Each case starts from a cleared screen, no beeps, an empty output recall and "x.lst" as the
    // input recall. That input recall is what the up arrow offers in the input recall case.
    for (const CHOICE_CASE& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CLR_SCR();
        SCREEN.BEEPS = 0;
        OUTPUT_RECALL.clear();
        INPUT_RECALL = "x.lst";
        KEY_BATCHES(c.KEYS);
        // The outputs start opposite to the expected values and the margin starts at 7, so each
        // expected value must be written by the dialogue and not left over.
        bool toFile = !c.TO_FILE, formfeed = !c.FORMFEED, ok = !c.OK;
        TEXT name;
        int margin = 7;
        // Every case expects -1 from RUN_PROGRAM_PIECE and an empty key queue afterwards, so no
        // case may end with keys unread.
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { OUTPUT_CHOICE(true, toFile, name, margin, formfeed, ok); }), -1);
        EXPECT_TRUE(KEY_QUEUE_EMPTY());
        EXPECT_EQ(ok, c.OK);
        EXPECT_EQ(toFile, c.TO_FILE);
        EXPECT_EQ(name, WITH_DIR(c.NAME));
        EXPECT_EQ(margin, c.MARGIN);
        EXPECT_EQ(formfeed, c.FORMFEED);
        EXPECT_ROWS_IN_ORDER(c.ROWS);
    }
    // The dialogue creates and empties nothing: that is the report's opening.
    EXPECT_EQ(GET("old.txt"), "keep");
    EXPECT_EQ(ENTRY_COUNT(), 2);  // old.txt and bin
}

// With false as the first argument, nothing is asked and nothing is written at row 4. The result
// is the screen, margin 0, no form feed and ok set, whatever the variables held before.
TEST_F(OutputTest, TypedDataGoToTheScreenWithoutAQuestion) {
    bool toFile = true, formfeed = true, ok = false;
    TEXT name = "old";
    int margin = 7;
    OUTPUT_CHOICE(false, toFile, name, margin, formfeed, ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(toFile);
    EXPECT_FALSE(formfeed);
    EXPECT_EQ(margin, 0);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "");
}

// A recalled answer is taken as if typed. The name gets the full directory path, while LAST_ANSWER
// keeps the short text.
TEST_F(OutputTest, ANamedAnswerBecomesTheRecallTexts) {
    OUTPUT_RECALL = "from.sw";
    KEY_BATCHES({EXT(KEY_UP) + "\r"});
    TEXT name;
    bool ok = false;
    ASK_OUTPUT_NAME(name, ok);
    EXPECT_EQ(name, DIR + "\\from.sw");
    EXPECT_EQ(LAST_ANSWER, "from.sw");

    // A newly typed name replaces OUTPUT_RECALL, so the next question offers it.
    KEY_BATCHES({"second.txt\r"});
    ASK_OUTPUT_NAME(name, ok);
    EXPECT_EQ(OUTPUT_RECALL, "second.txt");
    EXPECT_EQ(LAST_ANSWER, "second.txt");
}

// A printer that is not ready: the pause, then the question again with that
// printer's name to recall; the user may then choose the screen.
TEST_F(OutputTest, PrinterNotReadyAsksAgain) {
    SPOOLER_READY(false);
    // Each pause takes an empty batch and then an Enter. The up arrow brings the printer name back
    // as lpt2 in lower case, and the last empty answer chooses the screen. Two not-ready messages
    // and two beeps are expected.
    KEY_BATCHES({"LPT2\r", "", "\r" + EXT(KEY_UP) + "\r", "", "\r\r"});
    bool toFile = true, formfeed = true, ok = false;
    TEXT name;
    int margin = 0;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { OUTPUT_CHOICE(true, toFile, name, margin, formfeed, ok); }), -1);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(toFile);
    EXPECT_EQ(name, "con");
    EXPECT_EQ(SCREEN.BEEPS, 2);
    EXPECT_ROWS_IN_ORDER({Q + " LPT2", "OUTPUT DIRECTED TO PRINTER", "PRINTER NOT READY",
                          "TO CONTINUE: PRESS \xAE\xCD\xBC", Q + " lpt2", "OUTPUT DIRECTED TO PRINTER",
                          "PRINTER NOT READY", "TO CONTINUE: PRESS \xAE\xCD\xBC", Q,
                          "OUTPUT DIRECTED TO SCREEN"});
}

// Ctrl-C at the printer pause, not confirmed: the wait is over and the name
// question follows at once, not the pause a second time.
TEST_F(OutputTest, CancelledAbortAtThePrinterPauseGoesOnToTheNameQuestion) {
    SPOOLER_READY(false);
    // Ctrl-C at the pause, then x, which is not TAB, cancels the abort. The final Enter then
    // answers the name question with the screen, with no second pause.
    KEY_BATCHES({"lpt1\r", "", "\x03", "", "x", "\r"});
    bool toFile = true, formfeed = true, ok = false;
    TEXT name;
    int margin = 0;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { OUTPUT_CHOICE(true, toFile, name, margin, formfeed, ok); }), -1);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(toFile);
    EXPECT_EQ(name, "con");
    EXPECT_ROWS_IN_ORDER({"PRINTER NOT READY", "TO CONTINUE: PRESS \xAE\xCD\xBC",
                          "You requested program abort", "Press TAB to confirm, any other key to cancel", Q,
                          "OUTPUT DIRECTED TO SCREEN"});
}

// Names that are not printers, such as nul or a file path, count as ready without lpstat. lpt1
// does not count as ready when lpstat is missing, and PRN counts as ready once the script is on
// PATH.
TEST_F(OutputTest, PrinterReadyOnlyForAPrinterWithASpooler) {
    SPOOLER_READY(false);
    EXPECT_TRUE(PRINTER_READY("nul"));
    EXPECT_TRUE(PRINTER_READY(DIR + "\\out.txt"));
    EXPECT_FALSE(PRINTER_READY("lpt1"));
    SPOOLER_READY(true);
    EXPECT_TRUE(PRINTER_READY("PRN"));
}

// A file that the user may write but not read exists all the same: it gets
// the OVERWRITE question like any other.
TEST_F(OutputTest, AnUnreadableFileStillNeedsTheOverwriteAnswer) {
    // Root can read a file whatever its mode bits, so the write-only case could not be shown and
    // the test is skipped.
    if (geteuid() == 0) GTEST_SKIP() << "every file is readable for root";
    PUT("secret.txt", "keep");
    // Mode 0200 leaves only write permission, for the owner.
    ASSERT_EQ(chmod(AT("secret.txt").c_str(), 0200), 0);
    // A bare Enter takes the default N at the overwrite question, so ok ends false.
    KEY_BATCHES({"secret.txt\r\r"});
    TEXT name;
    bool ok = true;
    ASK_OUTPUT_NAME(name, ok);
    EXPECT_FALSE(ok);
    EXPECT_ROWS_IN_ORDER({"FILE <dir>\\secret.txt ALREADY EXISTS", "OVERWRITE (N,y)?"});
}

}  // namespace
