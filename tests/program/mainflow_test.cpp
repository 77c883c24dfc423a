// The main flow on the memory console: whole analyses from the data source
// question to the exit, driven by scripted answers, with a data file in a
// temporary folder. Every screen row is recorded when the cursor leaves it,
// so that the whole dialogue can be read back although the window scrolls.
#include "program/mainflow.h"
#include "dialogue/screen.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "support/input_fixture.h"
#include "support/key_script.h"
#include "support/whole_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One screen row as it stood when the cursor left it.
struct SHOWN_ROW {
    TEXT TEXT_SHOWN;
    int COLOUR = 0;  // text colour of the row's first cell
};

// A plain file-level vector, because RECORD_ROW is handed over as a function without captures.
// SetUp clears it, so each run reads only its own rows.
std::vector<SHOWN_ROW> ROWS;

// The row's colour is taken from its first cell alone, so a row whose text starts in another
// colour is recorded with that colour.
void RECORD_ROW(int row) { ROWS.push_back({SCREEN_ROW_TEXT(row), SCREEN.CELLS[row][1].FG}); }

// A heading line, a line of three names, and six observations of three values, with DOS line ends.
const char* const SAMPLE_DATA =
    "!! Sample data\r\n"
    "X1 X2 Y\r\n"
    "1 2 3.1\r\n"
    "2 1 4.2\r\n"
    "3 4 6.8\r\n"
    "4 3 7.1\r\n"
    "5 6 9.9\r\n"
    "6 5 10.2\r\n";

class MainFlow : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    // -2 differs from the 0 that every test expects, so a run that never stored its code fails
    // visibly.
    int EXIT_CODE = -2;

    // The loop tests call SetUp again for each case. That restarts the recorded run, empties ROWS
    // and rewrites sample.dat, while FOLDER and everything else in it stay.
    void SetUp() override {
        START_RECORDED_RUN(RECORD_ROW);
        ROWS.clear();
        FOLDER.WRITE("sample.dat", SAMPLE_DATA);
    }

    // Runs the analyses on the answers, each ended by Enter.
    void RUN(const std::vector<std::string>& answers) {
        // Each answer is queued with its Enter before the run starts. The program takes them in
        // the order it asks its questions, so one missing answer shifts every later one.
        TYPE_LINES(answers);
        // The lambda runs the whole flow until the program exits. The stored code is what the exit
        // passed.
        EXIT_CODE = RUN_PROGRAM_PIECE([] { RUN_ANALYSES(); });
    }

    // The index of the first recorded row at or after from that is exactly text; -1 if none.
    static int FIND(const TEXT& text, int from = 0) {
        for (int i = from; i < static_cast<int>(ROWS.size()); i++)
            if (ROWS[static_cast<std::size_t>(i)].TEXT_SHOWN == text) return i;
        return -1;
    }
    // The same for the first row that begins with text.
    static int FIND_STARTING(const TEXT& text, int from = 0) {
        for (int i = from; i < static_cast<int>(ROWS.size()); i++)
            if (ROWS[static_cast<std::size_t>(i)].TEXT_SHOWN.rfind(text, 0) == 0) return i;
        return -1;
    }
    static int COUNT(const TEXT& text) {
        int count = 0;
        // The comparison adds 1 for each exact match and 0 otherwise.
        for (const SHOWN_ROW& row : ROWS) count += row.TEXT_SHOWN == text;
        return count;
    }
    // The whole recorded dialogue, one row per line, attached to failures so the place where the
    // flow went astray can be read.
    static std::string DIALOGUE() {
        std::string all;
        for (const SHOWN_ROW& row : ROWS) all += row.TEXT_SHOWN + "\n";
        return all;
    }
    // at() throws on a bad index, so an expected row past the end fails the test instead of
    // reading outside the vector.
    static const SHOWN_ROW& AT(int index) { return ROWS.at(static_cast<std::size_t>(index)); }
};

// File data, names and no echo by default, the report to out.txt.
const std::vector<std::string> TO_REPORT_FILE = {"", "sample.dat", "", "", "out.txt", "", ""};

// first is taken by value and extended, leaving both arguments untouched.
std::vector<std::string> JOIN(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

TEST_F(MainFlow, ARegressionToAFileEndsWithReadyAndTheClosingLine) {
    // After the file answers: no observations, no correlation matrix, Y on X1 and X2, no residuals
    // and no diagrams, then END at the next dependent-variable question and Enter at AGAIN.
    RUN(JOIN(TO_REPORT_FILE, {"n", "n", "y", "x1 x2", "n", "n", "n", "END", ""}));
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();

    // Each name is right-aligned in 13 columns: 11 blanks before X1, 12 before Y.
    int list = FIND("           X1           X2            Y");
    ASSERT_GE(list, 0) << DIALOGUE();
    EXPECT_EQ(AT(list).COLOUR, LIST_TEXT);
    EXPECT_EQ(AT(list + 1).TEXT_SHOWN, "Multiple regression analysis; To exit the program type END");
    EXPECT_EQ(AT(list + 1).COLOUR, NORMAL_TEXT);
    EXPECT_EQ(AT(list + 2).TEXT_SHOWN, "NAME DEPENDENT VARIABLE? y");
    // The list is shown once before the first dependent-variable question and again after the
    // regression, before END is typed.
    EXPECT_EQ(COUNT("           X1           X2            Y"), 2)
        << "the list comes back after each regression";
    EXPECT_GE(FIND_STARTING("REGRESSION ESTIMATES WRITTEN TO FILE "), 0) << DIALOGUE();

    std::string report = READ_FILE(FOLDER.PATH + "/out.txt");
    ASSERT_GE(report.size(), 7u);
    // The report file's last line is READY with a DOS line end.
    EXPECT_EQ(report.substr(report.size() - 7), "READY\r\n");
    int again = FIND("AGAIN (from the beginning of the program) (N,y)?");
    ASSERT_GE(again, 0) << DIALOGUE();
    // The row just before the AGAIN question reports the output file, by its DOS name, with its
    // size.
    EXPECT_TRUE(AT(again - 1).TEXT_SHOWN.rfind("FILE " + FOLDER.DOS_NAME("out.txt") + " READY, SIZE ", 0) ==
                0)
        << AT(again - 1).TEXT_SHOWN;
    // The date and a zero elapsed time come from the recorded run, so every run ends with the same
    // closing line.
    EXPECT_EQ(ROWS.back().TEXT_SHOWN, " DATE: Sun-23-December-1990 14:05:09   ELAPSED: 00:00:00.00");
}

TEST_F(MainFlow, EndAtTheFirstDependentVariableLeavesOnlyReadyInTheReport) {
    // Lower-case end is accepted at the dependent variable. No regression runs, so the residual
    // question never appears.
    RUN(JOIN(TO_REPORT_FILE, {"n", "n", "end", "n"}));
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    EXPECT_EQ(READ_FILE(FOLDER.PATH + "/out.txt"), "READY\r\n");
    EXPECT_EQ(FIND("PRINT THE RESIDUALS (N,y)?"), -1);
}

TEST_F(MainFlow, EachQuestionOfTheFlowShowsItsHelpAndIsAskedAgain) {
    // Each question is first answered with ? and then answered for real: Enter for defaults, Y and
    // X1 for the regression, END at the second dependent-variable question.
    RUN({"",  "sample.dat", "?",  "",  "?", "",  "out.txt", "",  "", "?",   "",  "?", "",
         "?", "Y",          "X1", "?", "",  "?", "",        "?", "", "END", "?", ""});
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    struct CASE {
        const char* ASKED;
        const char* HELP;  // first line of the help shown
    };
    const CASE cases[] = {
        {"VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)? ?", "The default format of the data in a file is"},
        {"ECHO INPUT ON SCREEN (N,y)? ?", "Echoes the contents of the input file on the screen."},
        {"PRINT OBSERVATIONS (N,y)? ?",
         "Writes the variable names and the observations to the output device (screen or"},
        {"PRINT PEARSON'S CORRELATION MATRIX (N,y)? ?",
         "Writes the correlation matrix for all the variables to the output device"},
        {"NAME DEPENDENT VARIABLE? ?", "The multiple regression analysis estimates the coefficients of"},
        {"PRINT THE RESIDUALS (N,y)? ?",
         "Writes the observed value, the predicted value, and the residual for the"},
        {"DRAW LOW-RESOLUTION SCATTER DIAGRAMS (N,y)? ?",
         "Draws low-resolution scatter diagrams on the output device (screen or file)."},
        {"DRAW HIGH-RESOLUTION SCATTER DIAGRAMS ON THE SCREEN (N,y)? ?",
         "Draws high-resolution scatter diagrams on the screen. You must have a CGA"},
        {"AGAIN (from the beginning of the program) (N,y)? ?", "The item is self-explanatory."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.ASKED);
        int asked = FIND(c.ASKED);
        ASSERT_GE(asked, 0) << DIALOGUE();
        // The help's first line follows the row holding the ? answer directly, in the help colour.
        EXPECT_EQ(AT(asked + 1).TEXT_SHOWN, c.HELP);
        EXPECT_EQ(AT(asked + 1).COLOUR, HELP_TEXT_COLOUR);
        // The trailing ? (the typed answer) is cut off, then TRIM_RIGHT drops the blank. For
        // example, "ECHO INPUT ON SCREEN (N,y)? ?" becomes "ECHO INPUT ON SCREEN (N,y)?", which
        // matches the question asked again whatever answer follows it.
        TEXT question = TEXT(c.ASKED).substr(0, TEXT(c.ASKED).size() - 1);
        int again = FIND_STARTING(TRIM_RIGHT(question), asked + 1);
        ASSERT_GT(again, asked) << "asked again after the help";
        EXPECT_EQ(AT(again).COLOUR, NORMAL_TEXT);
    }
}

TEST_F(MainFlow, TypedDataGoToTheScreenWithoutTheOutputQuestion) {
    // N to input from file, the names A and B, four observations, END to stop typing, then no
    // observations, no correlations, END at the dependent variable and N at AGAIN.
    RUN({"n", "A B", "1 2", "2 4.5", "3 5", "4 8.2", "END", "n", "n", "END", "n"});
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    // The prompt numbers the observations, so the fifth prompt is the one that receives END.
    int end = FIND("OBSERV005> END");
    ASSERT_GE(end, 0) << DIALOGUE();
    EXPECT_EQ(AT(end + 1).TEXT_SHOWN, "PRINT OBSERVATIONS (N,y)? n");
    // The instruction stands five rows above END: OBSERV001 to OBSERV004 fill the rows between.
    EXPECT_EQ(FIND("After the last observation write END"), end - 5);
    std::string all = DIALOGUE();
    // Typed data skip the file questions, the output question, READY and the Wait row, so the
    // report goes to the screen.
    for (const char* absent : {"VARIABLE NAMES ALREADY", "ECHO INPUT", "OUTPUT FILE NAME", "READY", "Wait"})
        EXPECT_EQ(all.find(absent), std::string::npos) << absent;
}

TEST_F(MainFlow, ASecondAnalysisOffersThePreviousAnswersAsDefaults) {
    FOLDER.WRITE("plain.dat", "1 2\r\n2 4\r\n3 7\r\n");
    // The first two analyses end with Y at AGAIN and the third with N. Each analysis changes the
    // defaults the next one offers.
    RUN({// typed data
         "n", "A B", "1 2", "2 4", "3 7", "END", "n", "n", "END", "y",
         // from the file, names typed, echo on
         "y", "plain.dat", "n", "A B", "y", "", "n", "n", "END", "y",
         // every default taken
         "", "plain.dat", "", "A B", "", "", "n", "n", "END", "n"});
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    // Rows in the order they must appear. The capital letter marks the default: after typed data,
    // input from file defaults to N; after a file with typed names and echo on, it defaults to Y,
    // names in the file to N and echo to Y.
    std::vector<std::string> expected = {
        "INPUT FROM FILE (n,Y)? n",
        "INPUT FROM FILE (N,y)? y",
        "VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)? n",
        "ECHO INPUT ON SCREEN (N,y)? y",
        "INPUT FROM FILE (n,Y)?",
        "VARIABLE NAMES ALREADY IN INPUT FILE (N,y)?",
        "ECHO INPUT ON SCREEN (n,Y)?",
    };
    int at = 0;
    for (const std::string& row : expected) {
        // The search resumes at the last match, so the rows must appear in this order.
        at = FIND(row, at);
        ASSERT_GE(at, 0) << row << "\n" << DIALOGUE();
    }
}

TEST_F(MainFlow, TheGraphicsChoiceIsTheDefaultOfTheNextAnalysis) {
    // With VGA hardware reported, the CGA graphics question is asked.
    SET_GRAPHICS_HARDWARE(VGA);
    // At the diagram's wait the queue runs dry and a key ends the display;
    // the redrawn frame drops that key, and the answers go on from there.
    KEY_BATCHES({"q", "n\rEND\ry\r\rsample.dat\r\r\rout2.txt\r\r\rn\rn\rY\rX1\rn\rn\ry\rn\rX1\rY\rn\r?\r"});
    RUN(JOIN(TO_REPORT_FILE, {"n", "n", "Y", "X1", "n", "n", "y", "n", "X1", "Y", "n", "n", "z"}));
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    // The first time, the default is Y and the answer is N. When the question is asked again later
    // in the run, the default is N.
    int first = FIND("USE CGA GRAPHICS (n,Y)? n");
    ASSERT_GE(first, 0) << DIALOGUE();
    EXPECT_GT(FIND("USE CGA GRAPHICS (N,y)? ?", first), first) << DIALOGUE();
}

TEST_F(MainFlow, AnswerNAtTheDependentVariableIsRefusedWithABeep) {
    RUN(JOIN(TO_REPORT_FILE, {"n", "n", "n", "END", "n"}));
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    // N is taken as a variable name and refused as not found, upper-cased in the message. The
    // question is asked again and a beep is counted.
    int asked = FIND("NAME DEPENDENT VARIABLE? n");
    ASSERT_GE(asked, 0) << DIALOGUE();
    EXPECT_EQ(AT(asked + 1).TEXT_SHOWN, "VARIABLE N NOT FOUND");
    EXPECT_EQ(AT(asked + 2).TEXT_SHOWN, "NAME DEPENDENT VARIABLE? END");
    EXPECT_GE(SCREEN.BEEPS, 1);
}

TEST_F(MainFlow, AgainQuestionsLeadBackOrToTheExit) {
    struct CASE {
        const char* NAME;
        std::vector<std::string> ANSWERS;
        std::vector<std::string> ROWS_IN_ORDER;
    };
    const CASE cases[] = {
        {"no data source, again, then the sample",
         {"", "missing.dat", "n", "?", "", "", "sample.dat", "", "", "out.txt", "", "", "n", "n", "END", "n"},
         {"DIRECTORY (N,y)? n", "AGAIN (from beginning) (n,Y)? ?", "The item is self-explanatory.",
          "AGAIN (from beginning) (n,Y)?", "INPUT FROM FILE (n,Y)?", "PRINT OBSERVATIONS (N,y)? n"}},
        {"no data source, no again",
         {"", "missing.dat", "n", "n"},
         {"AGAIN (from beginning) (n,Y)? n", " DATE: Sun-23-December-1990 14:05:09   ELAPSED: 00:00:00.00"}},
        {"output refused, again, then the screen",
         {"", "sample.dat", "", "", "com1", "", "", "n", "n", "END", "n"},
         {"com1 IS NOT ACCEPTABLE", "AGAIN (from output choice) (n,Y)?", "OUTPUT FILE NAME?",
          "OUTPUT DIRECTED TO SCREEN", "PRINT OBSERVATIONS (N,y)? n"}},
        {"output refused, no again",
         {"", "sample.dat", "", "", "com1", "n"},
         {"AGAIN (from output choice) (n,Y)? n",
          " DATE: Sun-23-December-1990 14:05:09   ELAPSED: 00:00:00.00"}},
        {"a directory as the output",
         {"", "sample.dat", "", "", "sub", "", "", "y", "", "sample.dat", "", "", "", "n", "n", "END", "n"},
         {"ACCESS TO " + std::string("<sub>") + " DENIED BY MS-DOS",
          "AGAIN (from the beginning of the program) (N,y)? y", "INPUT FROM FILE (n,Y)?",
          "PRINT OBSERVATIONS (N,y)? n"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        SetUp();
        // FOLDER persists across the cases, so sub is already there from the second case on and
        // EEXIST is accepted.
        ASSERT_EQ(mkdir((FOLDER.PATH + "/sub").c_str(), 0755) == 0 || errno == EEXIST, true);
        RUN(c.ANSWERS);
        EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
        int at = 0;
        for (std::string row : c.ROWS_IN_ORDER) {
            std::size_t mark = row.find("<sub>");
            // 5 is the length of "<sub>".
            if (mark != std::string::npos) row.replace(mark, 5, FOLDER.DOS_NAME("sub"));
            at = FIND(row, at);
            ASSERT_GE(at, 0) << row << "\n" << DIALOGUE();
        }
        // Each path, exit included, ends with the closing date line.
        EXPECT_EQ(ROWS.back().TEXT_SHOWN, " DATE: Sun-23-December-1990 14:05:09   ELAPSED: 00:00:00.00");
    }
}

TEST_F(MainFlow, ChecksOfTheDataLeadOnInTheirOwnWay) {
    // one.dat has a single variable. In holes.dat two of the four rows hold #, leaving 2 complete
    // observations. three.dat has three variables and three observations, one fewer than
    // regressing C on A and B requires.
    FOLDER.WRITE("one.dat", "A\r\n1\r\n2\r\n3\r\n");
    FOLDER.WRITE("holes.dat", "A B\r\n1 2\r\n# 3\r\n4 #\r\n5 6\r\n");
    FOLDER.WRITE("three.dat", "A B C\r\n1 2 3\r\n2 1 5\r\n3 3 4\r\n");
    struct CASE {
        const char* NAME;
        std::vector<std::string> ANSWERS;
        std::vector<std::string> ROWS_IN_ORDER;
        bool SECTIONS_OFFERED;  // "PRINT OBSERVATIONS" is asked
        const char* REPORT;     // what out.txt holds at the end, or nullptr when there is none
    };
    const CASE cases[] = {
        {"a single variable is refused before any observation",
         {"", "one.dat", "", "", "n"},
         {"ONLY ONE VARIABLE IN THE DATA, AT LEAST TWO NEEDED",
          "AGAIN (from the beginning of the program) (N,y)? n"},
         false,
         nullptr},
        {"too few complete observations close the report at once",
         {"", "holes.dat", "", "", "out.txt", "", "", "n"},
         {"ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS", "AGAIN (from the beginning of the program) (N,y)? n"},
         false,
         "READY\r\n"},
        {"too few observations for the model return to the variable list",
         {"", "three.dat", "", "", "out.txt", "", "", "n", "n", "C", "A B", "END", "n"},
         {"NAME DEPENDENT VARIABLE? C", "INSUFFICIENT DEGREES OF FREEDOM",
          "AT LEAST 4 COMPLETE OBSERVATIONS NEEDED FOR THE ANALYSIS REQUESTED",
          "            A            B            C",
          "Multiple regression analysis; To exit the program type END", "NAME DEPENDENT VARIABLE? END"},
         true,
         "READY\r\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        SetUp();
        // out.txt from an earlier case would make the stat check below report a file this case
        // never wrote.
        std::remove((FOLDER.PATH + "/out.txt").c_str());
        RUN(c.ANSWERS);
        EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
        int at = 0;
        for (const std::string& row : c.ROWS_IN_ORDER) {
            at = FIND(row, at);
            ASSERT_GE(at, 0) << row << "\n" << DIALOGUE();
        }
        // PRINT OBSERVATIONS is asked only when the data passed the checks and the analysis
        // sections are reached.
        EXPECT_EQ(FIND_STARTING("PRINT OBSERVATIONS") >= 0, c.SECTIONS_OFFERED);
        struct stat report {};
        // stat only tests whether the file exists; its contents are checked only when a report is
        // expected.
        bool written = stat((FOLDER.PATH + "/out.txt").c_str(), &report) == 0;
        EXPECT_EQ(written, c.REPORT != nullptr);
        if (c.REPORT) {
            EXPECT_EQ(READ_FILE(FOLDER.PATH + "/out.txt"), c.REPORT);
        }
    }
}
TEST_F(MainFlow, AFaultyDataFileShowsItsMessagesOnLinesOfTheirOwn) {
    // Five good observations; each case appends one faulty sixth row.
    const std::string fiveRows = "X1 X2 Y\r\n1 2 3\r\n2 1 4\r\n3 4 6\r\n4 3 7\r\n5 6 9\r\n";
    struct CASE {
        const char* NAME;
        std::string DATA;
        std::vector<std::string> MESSAGES;  // ERROR IN FILE stands for that line with the file's name
    };
    const CASE cases[] = {
        {"an illegal character", fiveRows + "6 5 x\r\n", {"ERROR IN FILE", "ILLEGAL CHARACTER X"}},
        {"a continued row at the end", fiveRows + "6 5 &\r\n", {"PREMATURE END OF FILE <file>"}},
        {"too few values", fiveRows + "6 5\r\n", {"EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION"}},
        {"a value that is no number", fiveRows + "6 5 1.2.3\r\n", {"ILLEGAL REAL VALUE 1.2.3"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        SetUp();
        FOLDER.WRITE("bad.dat", c.DATA);
        RUN({"", "bad.dat", "", "", "n"});
        EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
        // The messages follow the Wait. row directly, one per row, with the AGAIN question right
        // after the last one.
        int wait = FIND("Wait.");
        ASSERT_GE(wait, 0) << DIALOGUE();
        int at = wait + 1;
        for (std::string message : c.MESSAGES) {
            if (message == "ERROR IN FILE") message += " " + FOLDER.DOS_NAME("bad.dat");
            std::size_t mark = message.find("<file>");
            if (mark != std::string::npos) message.replace(mark, 6, FOLDER.DOS_NAME("bad.dat"));
            EXPECT_EQ(AT(at++).TEXT_SHOWN, message);
        }
        EXPECT_EQ(AT(at).TEXT_SHOWN, "AGAIN (from the beginning of the program) (N,y)? n");
    }
}

TEST_F(MainFlow, EchoedRowsStandOnLinesOfTheirOwn) {
    // Y to echo input. The six observations are shown while the file is read, before the output
    // question.
    RUN({"", "sample.dat", "", "y", "out.txt", "", "", "n", "n", "END", "n"});
    EXPECT_EQ(EXIT_CODE, 0) << DIALOGUE();
    int first = FIND("OBSERV001> 1 2 3.1");
    ASSERT_GE(first, 0) << DIALOGUE();
    // The first echoed row follows the Wait row. Each observation keeps its text as written in the
    // file, prefixed by its number.
    EXPECT_EQ(AT(first - 1).TEXT_SHOWN, "Wait");
    EXPECT_EQ(AT(first + 5).TEXT_SHOWN, "OBSERV006> 6 5 10.2");
    EXPECT_EQ(AT(first + 6).TEXT_SHOWN, "OUTPUT FILE NAME? out.txt");
}
