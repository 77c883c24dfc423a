/*
 * Checks the listing of variable names and the question that picks a variable by name. The fixture
 * fills NAMES from index 1 with X1, X2 and so on, and ITEM builds the expected 13-column cell of
 * one name. ASK_VARIABLE answers with a variable number, ANSWER_N, ANSWER_END or the help flag,
 * and LAST_ANSWER serves as its recall.
 */
#include "dialogue/variables.h"
#include "dialogue/answers.h"
#include "program/frame.h"
#include "report/pagination.h"
#include "report/settings.h"
#include "support/key_script.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

class VariablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RESET_TEST_STATE();
        START_FRAME();
    }
    NAME_LIST NAMES;
    void NAME_VARIABLES(int count) {
        for (int i = 1; i <= count; i++) NAMES[i] = "X" + std::to_string(i);
    }
};

// One blank, then the name right-aligned in 12 columns: X1 becomes 11 blanks and X1, so six items
// fill 78 columns.
TEXT ITEM(const TEXT& name) { return " " + TEXT(12 - name.size(), ' ') + name; }

TEST_F(VariablesTest, EightNamesFillOneLineOfSixAndOneOfTwo) {
    NAME_VARIABLES(8);
    NAMES[3] = "SALES";
    NAMES[5] = "ABCDEFGHIJ";
    // Eight names take a row of six and a row of two, and the cursor ends at column 1 of the row
    // after.
    LIST_VARIABLES(8, NAMES);
    EXPECT_EQ(SCREEN_ROW_TEXT(4),
              ITEM("X1") + ITEM("X2") + ITEM("SALES") + ITEM("X4") + ITEM("ABCDEFGHIJ") + ITEM("X6"));
    EXPECT_EQ(SCREEN_ROW_TEXT(5), ITEM("X7") + ITEM("X8"));
    EXPECT_EQ(SCREEN.ROW, 6);
    EXPECT_EQ(SCREEN.COL, 1);
}

TEST_F(VariablesTest, SixNamesGiveExactlyOneLineWhateverTheColumnsPerRow) {
    for (int columns : {6, 4, 1}) {
        SCOPED_TRACE(columns);
        CLR_SCR();
        // COLUMNS_PER_ROW does not change this list; six names always fill one 78-column row, and
        // no blank row follows.
        COLUMNS_PER_ROW = columns;
        NAME_VARIABLES(6);
        LIST_VARIABLES(6, NAMES);
        EXPECT_EQ(SCREEN_ROW_TEXT(4).size(), 78u);
        EXPECT_EQ(SCREEN.ROW, 5);
        EXPECT_EQ(SCREEN.COL, 1);
    }
}

TEST_F(VariablesTest, FullListOfTwentyFiveNeverPauses) {
    NAME_VARIABLES(25);
    // Twenty-five names end on row 8 with X25 alone, and no pause prompt appears.
    LIST_VARIABLES(25, NAMES);
    EXPECT_EQ(SCREEN_ROW_TEXT(8), ITEM("X25"));
    EXPECT_EQ(SCREEN.ROW, 9);
    EXPECT_EQ(SCREEN_TEXT(4, 24).find("ENTER TO CONTINUE"), TEXT::npos);
}

struct ASK_CASE {
    std::string KEYS;
    int RESULT;
    bool HELP;
    TEXT MESSAGE;  // the line after the first answer, empty when it was accepted
};

TEST_F(VariablesTest, AnswersGiveNumbersCodesOrMessages) {
    NAME_VARIABLES(3);
    // Names match without regard to case, and trailing blanks are dropped. A leading blank is kept
    // and shows in the message. An empty or blank answer gives NO VARIABLE, and ?x is not a help
    // request.
    const ASK_CASE cases[] = {
        {"x2\r", 2, false, ""},
        {"X3\r", 3, false, ""},
        {"x2  \r", 2, false, ""},
        {"n\r", ANSWER_N, false, ""},
        {"N \r", ANSWER_N, false, ""},
        {"end\r", ANSWER_END, false, ""},
        {"End\r", ANSWER_END, false, ""},
        {"?\r", 0, true, ""},
        {" x2\rx1\r", 1, false, "VARIABLE  X2 NOT FOUND"},
        {"\rx1\r", 1, false, "NO VARIABLE"},
        {"   \rx1\r", 1, false, "NO VARIABLE"},
        {"x4\rx1\r", 1, false, "VARIABLE X4 NOT FOUND"},
        {"?x\rx1\r", 1, false, "VARIABLE ?X NOT FOUND"},
    };
    for (const ASK_CASE& c : cases) {
        SCOPED_TRACE(c.KEYS);
        CLR_SCR();
        SCREEN.BEEPS = 0;
        MEMORY_KEYS(c.KEYS);
        int result = 99;
        bool help = !c.HELP;
        EXPECT_EQ(
            RUN_PROGRAM_PIECE([&] { ASK_VARIABLE("NAME DEPENDENT VARIABLE? ", 3, NAMES, result, help); }),
            -1);
        EXPECT_EQ(result, c.RESULT);
        EXPECT_EQ(help, c.HELP);
        EXPECT_EQ(SCREEN.BEEPS, c.MESSAGE.empty() ? 0 : 1);
        if (!c.MESSAGE.empty()) {
            EXPECT_EQ(SCREEN_ROW_TEXT(5), c.MESSAGE);
            EXPECT_EQ(SCREEN_ROW_TEXT(6), "NAME DEPENDENT VARIABLE? x1");
        }
    }
}

TEST_F(VariablesTest, LastAnswerIsTheRecallAndOnlyATypedNameReplacesIt) {
    NAME_VARIABLES(3);
    int result = 0;
    bool help = false;
    LAST_ANSWER = "x3";
    // Enter alone is refused and keeps the recall; Up brings back x3.
    MEMORY_KEYS("\r" + EXT(KEY_UP) + "\r");
    ASK_VARIABLE("X-AXIS? ", 3, NAMES, result, help);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(LAST_ANSWER, "x3");

    MEMORY_KEYS("?\r");
    ASK_VARIABLE("X-AXIS? ", 3, NAMES, result, help);
    EXPECT_EQ(LAST_ANSWER, "x3");

    // A typed name is stored as typed, trailing blanks included, and a refused zz is replaced by
    // the n that follows.
    MEMORY_KEYS("x2  \r");
    ASK_VARIABLE("X-AXIS? ", 3, NAMES, result, help);
    EXPECT_EQ(LAST_ANSWER, "x2  ");

    MEMORY_KEYS("zz\rn\r");
    ASK_VARIABLE("X-AXIS? ", 3, NAMES, result, help);
    EXPECT_EQ(LAST_ANSWER, "n");
}

TEST_F(VariablesTest, CtrlCCancelledAsksAgain) {
    NAME_VARIABLES(3);
    MEMORY_KEYS("x\x03");
    // The blank from the second batch cancels the confirmation, and the question is asked again on
    // row 7, below the two notice rows.
    KEY_BATCHES({"", " ", "x1\r"});
    int result = 0;
    bool help = false;
    ASK_VARIABLE("Y-AXIS? ", 3, NAMES, result, help);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(SCREEN_ROW_TEXT(7), "Y-AXIS? x1");
}

}  // namespace
