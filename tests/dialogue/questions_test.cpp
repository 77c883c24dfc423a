/*
 * Checks the question routines built on the line editor: yes/no questions with a default letter,
 * integer questions with bounds and a default text, and loops that show a help text when ? is
 * answered. Each test queues keys, calls a routine, then reads the answer, the help flag, the beep
 * count and the screen rows. A refused answer beeps once, prints a message or reminder and asks
 * again on the next row, so expected rows step down the screen. Ctrl-C leads to the abort
 * confirmation, after which the question is asked again or the program ends.
 */
#include "dialogue/questions.h"
#include "dialogue/answers.h"
#include "dialogue/screen.h"
#include "platform/text.h"
#include "program/frame.h"
#include "support/key_script.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

// Reminder printed after a refused yes/no answer when the default letter is neither Y nor N.
const TEXT REMINDER = "Type N or Y or ?";
// Longer reminder printed when the default is Y or N in either case, since Enter then means that
// default.
const TEXT REMINDER_WITH_ENTER = "Type N or Y or ? or just press Enter (for the Upper-case choice)";

class QuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RESET_TEST_STATE();
        START_FRAME();
    }
};

struct YN_CASE {
    char DEFAULT;
    std::string KEYS;
    bool ANSWER;
    int REFUSALS;
    TEXT FIRST_ROW;
};

TEST_F(QuestionsTest, YesNoAnswersDefaultsAndRefusals) {
    // The prompt shows the default letter in upper case and the other in lower case, whatever case
    // the default is given in. An unusable default such as X shows both in lower case and refuses
    // Enter. Only a single n or y is taken: yes, no and a leading or trailing blank are each
    // refused, so the eighth row counts three refusals.
    const YN_CASE cases[] = {
        {'Y', "\r", true, 0, "Q (n,Y)?"},
        {'y', "n\r", false, 0, "Q (n,Y)? n"},
        {'Y', "N\r", false, 0, "Q (n,Y)? N"},
        {'N', "\r", false, 0, "Q (N,y)?"},
        {'n', "y\r", true, 0, "Q (N,y)? y"},
        {'N', "Y\r", true, 0, "Q (N,y)? Y"},
        {'Y', "yes\rn\r", false, 1, "Q (n,Y)? yes"},
        {'Y', " y\ry \rno\rn\r", false, 3, "Q (n,Y)?  y"},
        {'X', "\ry\r", true, 1, "Q (n,y)?"},
        {' ', "x\rN\r", false, 1, "Q (n,y)? x"},
    };
    for (const YN_CASE& c : cases) {
        SCOPED_TRACE(c.KEYS);
        CLR_SCR();
        SCREEN.BEEPS = 0;
        MEMORY_KEYS(c.KEYS);
        // The answer starts opposite to the expected one and help starts true, so each check shows
        // that the routine wrote the value.
        bool answer = !c.ANSWER;
        bool help = true;
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_YN("Q", c.DEFAULT, answer, help); }), -1);
        EXPECT_EQ(answer, c.ANSWER);
        EXPECT_FALSE(help);
        EXPECT_EQ(SCREEN.BEEPS, c.REFUSALS);
        EXPECT_EQ(SCREEN_ROW_TEXT(4), c.FIRST_ROW);
        // Mirrors which defaults give the reminder that mentions Enter.
        bool hasDefault = c.DEFAULT == 'Y' || c.DEFAULT == 'y' || c.DEFAULT == 'N' || c.DEFAULT == 'n';
        if (c.REFUSALS > 0) {
            EXPECT_EQ(SCREEN_ROW_TEXT(5), hasDefault ? REMINDER_WITH_ENTER : REMINDER);
            EXPECT_EQ(SCREEN.CELLS[5][1].FG, NORMAL_TEXT);
        }
    }
}

TEST_F(QuestionsTest, QuestionMarkReportsHelpWithTheAnswerUnchanged) {
    // ? sets help, leaves the answer as it was and consumes the whole line.
    MEMORY_KEYS("?\r");
    bool answer = true, help = false;
    ASK_YN("ECHO INPUT ON SCREEN", 'N', answer, help);
    EXPECT_TRUE(help);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
}

TEST_F(QuestionsTest, SimpleQuestionAnswersHelpWithTheGenericLineAndAsksAgain) {
    // ASK_YN_SIMPLE handles ? itself with the generic line, then takes Enter as the default N.
    MEMORY_KEYS("?\r\r");
    bool answer = true;
    ASK_YN_SIMPLE("AGAIN (from beginning)", 'N', answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(SCREEN_TEXT(4, 6),
              "AGAIN (from beginning) (N,y)? ?\n"
              "The item is self-explanatory.\n"
              "AGAIN (from beginning) (N,y)?");
    EXPECT_EQ(SCREEN.CELLS[5][1].FG, HELP_TEXT_COLOUR);
    EXPECT_EQ(SCREEN.CELLS[6][1].FG, NORMAL_TEXT);
}

TEST_F(QuestionsTest, RefusedAnswerIsOfferedAgainByCursorUp) {
    // The refused yes comes back with Up, and two backspaces leave y, accepted on row 6 below the
    // reminder.
    MEMORY_KEYS("yes\r" + EXT(KEY_UP) + "\b\b\r");
    bool answer = false, help = false;
    ASK_YN("Q", 'N', answer, help);
    EXPECT_TRUE(answer);
    EXPECT_EQ(SCREEN_ROW_TEXT(6), "Q (N,y)? y");
}

TEST_F(QuestionsTest, CtrlCLeadsToTheConfirmationAndACancelAsksAgain) {
    MEMORY_KEYS("\x03");
    // Ctrl-C shows the confirmation, Left from the second batch cancels it, and the question asked
    // again is answered y from the third batch.
    KEY_BATCHES({"", EXT(KEY_LEFT), "y\r"});
    bool answer = false, help = false;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_YN("Q", 'N', answer, help); }), -1);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(ABORT_REQUESTED);
    EXPECT_EQ(SCREEN_TEXT(4, 7),
              "Q (N,y)?\nYou requested program abort\n"
              "Press TAB to confirm, any other key to cancel\nQ (N,y)? y");
}

TEST_F(QuestionsTest, CtrlCConfirmedWithTabEndsInsideTheQuestion) {
    MEMORY_KEYS("\x03");
    KEY_BATCHES({"", "\t"});
    int value = 0;
    bool help = false;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INTEGER("N", 0, 9, "0", value, help); }), 0);
    // Rows 5 and 6 hold the confirmation notice, so the end-of-program line with the elapsed time
    // is on row 7.
    EXPECT_NE(SCREEN_ROW_TEXT(7).find("ELAPSED: "), TEXT::npos);
}

// ---- Integer questions ----

struct INTEGER_CASE {
    std::string TYPED;
    TEXT MESSAGE;   // empty when accepted
    int CARET_COL;  // column of "^" on the line below, 0 for none
    int VALUE;
};

TEST_F(QuestionsTest, IntegerAnswersAreReadOrRefused) {
    const TEXT question = "LEFT MARGIN (DEFAULT = 0)";  // prompt of 27 characters
    // The answer starts in column 28, and the caret marks the first character that cannot belong
    // to the number. 1x puts x in column 29, two blanks in front move it to 31, and - alone puts
    // it one past the end at 29. Empty input takes the default text 0, and $ reads hexadecimal, so
    // $A is 10. Values outside 0..20, however large, get OUT OF BOUNDS with no caret.
    const INTEGER_CASE cases[] = {
        {"", "", 0, 0},
        {" 5", "", 0, 5},
        {"+7", "", 0, 7},
        {"20", "", 0, 20},
        {"$A", "", 0, 10},
        {"$0f", "", 0, 15},
        {"21", "OUT OF BOUNDS", 0, 0},
        {"-1", "OUT OF BOUNDS", 0, 0},
        {"99999999999", "OUT OF BOUNDS", 0, 0},
        {"$FFFF", "OUT OF BOUNDS", 0, 0},
        {"1x", "ERROR IN INTEGER VALUE", 29, 0},
        {"  1x", "ERROR IN INTEGER VALUE", 31, 0},
        {"5 ", "ERROR IN INTEGER VALUE", 29, 0},
        {"1.5", "ERROR IN INTEGER VALUE", 29, 0},
        {"-", "ERROR IN INTEGER VALUE", 29, 0},
        {"$G", "ERROR IN INTEGER VALUE", 29, 0},
        {"abc", "ERROR IN INTEGER VALUE", 28, 0},
    };
    for (const INTEGER_CASE& c : cases) {
        SCOPED_TRACE("typed '" + c.TYPED + "'");
        CLR_SCR();
        SCREEN.BEEPS = 0;
        // A refused answer is followed by an accepted 3.
        MEMORY_KEYS(c.TYPED + "\r3\r");
        int value = -99;
        bool help = true;
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INTEGER(question, 0, 20, "0", value, help); }), -1);
        EXPECT_FALSE(help);
        // TRIM_RIGHT because the row text loses the trailing blank of 5 and of an empty answer.
        EXPECT_EQ(SCREEN_ROW_TEXT(4), TRIM_RIGHT(question + "? " + c.TYPED));
        if (c.MESSAGE.empty()) {
            EXPECT_EQ(value, c.VALUE);
            EXPECT_EQ(SCREEN.BEEPS, 0);
            // An accepted answer leaves 3 and Enter still queued, so the console is reset and the
            // frame redrawn before the next row.
            MEMORY_CONSOLE_RESET();
            START_FRAME();
            continue;
        }
        EXPECT_EQ(value, 3);
        EXPECT_EQ(SCREEN.BEEPS, 1);
        // The message moves down one row when a caret line comes first.
        int messageRow = c.CARET_COL > 0 ? 6 : 5;
        if (c.CARET_COL > 0) {
            EXPECT_EQ(SCREEN_ROW_TEXT(5), TEXT(c.CARET_COL - 1, ' ') + "^");
        }
        EXPECT_EQ(SCREEN_ROW_TEXT(messageRow), c.MESSAGE);
        EXPECT_EQ(SCREEN_ROW_TEXT(messageRow + 1), question + "? 3");
    }
}

TEST_F(QuestionsTest, CaretInTheLastColumnLeavesNoBlankLine) {
    // 76 characters plus ? and a blank make a 78-character prompt. The - lands in column 79 and
    // the caret in column 80, filling the caret row exactly, so the message follows with no blank
    // row.
    const TEXT question(76, 'Q');  // prompt of 78 characters, room for one
    MEMORY_KEYS("-\r3\r");
    int value = 0;
    bool help = false;
    ASK_INTEGER(question, 0, 9, "0", value, help);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(SCREEN_ROW_TEXT(5), TEXT(79, ' ') + "^");
    EXPECT_EQ(SCREEN_ROW_TEXT(6), "ERROR IN INTEGER VALUE");
}

TEST_F(QuestionsTest, IntegerAnswerBecomesTheRecallOfTheNext) {
    // LAST_ANSWER is the text Up recalls.
    LAST_ANSWER = "12";
    MEMORY_KEYS(EXT(KEY_UP) + "\r");
    int value = 0;
    bool help = false;
    ASK_INTEGER("N", 0, 20, "0", value, help);
    EXPECT_EQ(value, 12);

    struct {
        std::string KEYS;
        TEXT LAST;
    } cases[] = {{"?\r", "?"}, {"\r", ""}, {"x\r4\r", "4"}};
    for (const auto& c : cases) {
        LAST_ANSWER = "old";
        MEMORY_KEYS(c.KEYS);
        ASK_INTEGER("N", 0, 20, "0", value, help);
        EXPECT_EQ(LAST_ANSWER, c.LAST);
    }
    EXPECT_EQ(value, 4);
}

TEST_F(QuestionsTest, IntegerHelpIsReported) {
    // Help leaves value untouched rather than applying the default text.
    MEMORY_KEYS("?\r");
    int value = 7;
    bool help = false;
    ASK_INTEGER("N", 0, 20, "0", value, help);
    EXPECT_TRUE(help);
    EXPECT_EQ(value, 7);
}

// ---- The help loops ----

TEST_F(QuestionsTest, HelpLoopShowsTheHelpInCyanThenAsksAgainInYellow) {
    // ? shows the twelve lines of HELP_NAMES_IN_FILE on rows 5 to 16 in help colour. The question
    // then comes back in normal colour, and Enter takes the default from the true flag.
    MEMORY_KEYS("?\r\r");
    bool flag = true;
    ASK_YN_WITH_HELP("VARIABLE NAMES ALREADY IN INPUT FILE", flag, HELP_NAMES_IN_FILE);
    EXPECT_TRUE(flag);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)? ?");
    EXPECT_EQ(SCREEN_ROW_TEXT(5), "The default format of the data in a file is");
    EXPECT_EQ(SCREEN_ROW_TEXT(16), "already includes the variable names will result in an error.");
    for (int row = 5; row <= 16; row++) EXPECT_EQ(SCREEN.CELLS[row][1].FG, HELP_TEXT_COLOUR) << row;
    EXPECT_EQ(SCREEN_ROW_TEXT(17), "VARIABLE NAMES ALREADY IN INPUT FILE (n,Y)?");
    EXPECT_EQ(SCREEN.CELLS[17][1].FG, NORMAL_TEXT);
    EXPECT_EQ(SCREEN.TEXT_ATTR, NORMAL_TEXT);
}

TEST_F(QuestionsTest, HelpLoopTakesItsDefaultFromTheFlagAndStoresTheAnswer) {
    struct {
        bool START;
        std::string KEYS;
        bool RESULT;
        TEXT ROW;
    } cases[] = {
        {true, "\r", true, "E (n,Y)?"},
        {false, "\r", false, "E (N,y)?"},
        {false, "y\r", true, "E (N,y)? y"},
        {true, "n\r", false, "E (n,Y)? n"},
    };
    for (const auto& c : cases) {
        CLR_SCR();
        MEMORY_KEYS(c.KEYS);
        // The flag's starting value chooses the default letter: true gives (n,Y), false gives
        // (N,y).
        bool flag = c.START;
        ASK_YN_WITH_HELP("E", flag, HELP_ECHO_INPUT);
        EXPECT_EQ(flag, c.RESULT);
        EXPECT_EQ(SCREEN_ROW_TEXT(4), c.ROW);
    }
}

TEST_F(QuestionsTest, HelpAskedTwiceIsShownTwice) {
    // Each ? shows the help again in full, and the third answer n ends the loop.
    MEMORY_KEYS("?\r?\rn\r");
    bool answer = true;
    ASK_YN_DEFAULT_WITH_HELP("E", 'Y', answer, HELP_ECHO_INPUT);
    EXPECT_FALSE(answer);
    EXPECT_EQ(SCREEN_TEXT(4, 8),
              "E (n,Y)? ?\nEchoes the contents of the input file on the screen.\n"
              "E (n,Y)? ?\nEchoes the contents of the input file on the screen.\n"
              "E (n,Y)? n");
}

TEST_F(QuestionsTest, IntegerHelpLoopShowsHelpAndKeepsAsking) {
    // HELP_LEFT_MARGIN takes rows 5 to 8, so the question is asked again on row 9.
    MEMORY_KEYS("?\r4\r");
    int value = 0;
    ASK_INTEGER_WITH_HELP("LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", value, HELP_LEFT_MARGIN);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(SCREEN_ROW_TEXT(5),
              "You have chosen to direct the output to the printer, and you now have the");
    EXPECT_EQ(SCREEN_ROW_TEXT(9), "LEFT MARGIN (DEFAULT = 0)? 4");
}

}  // namespace
