/*
 * Drives the one-line editor through the memory console and checks the answer, the beeps, the
 * screen row and the cursor it leaves. RUN_EDITOR queues keys and runs EDREADLN inside
 * RUN_PROGRAM_PIECE. The tests read that call's result as -1 when the piece returns and 0 when the
 * program ends. One test feeds keys straight into EDIT_START, EDIT_FEED and EDIT_STOP to watch the
 * edit state and cursor shape. ConfirmAbortTest adds a fixed clock and start time, so the line
 * printed after a confirmed abort can be compared in full.
 */
#include "dialogue/editor.h"
#include "dialogue/answers.h"
#include "program/frame.h"
#include "support/key_script.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

// Result of one editor run; EXIT keeps -1 unless RUN_PROGRAM_PIECE reports that the program ended.
struct EDIT_RUN {
    TEXT ANSWER;
    bool ABORT = false;
    int EXIT = -1;
};

// Edits one line in the text window with the given keys queued.
EDIT_RUN RUN_EDITOR(const TEXT& prompt, const TEXT& recall, const std::string& keys) {
    MEMORY_KEYS(keys);
    EDIT_RUN run;
    // 79 is the last usable column, and prompt plus answer may fill it, so an 18-character prompt
    // leaves 61 characters of room.
    run.EXIT = RUN_PROGRAM_PIECE([&] { EDREADLN(prompt, recall, 79, run.ANSWER, run.ABORT); });
    return run;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears shared console and dialogue state before the frame is drawn; window row 1 is then
        // screen row 4, where each prompt appears in these tests.
        RESET_TEST_STATE();
        START_FRAME();
    }
};

struct EDIT_CASE {
    const char* NAME;
    TEXT RECALL;
    std::string KEYS;
    TEXT ANSWER;
    long BEEPS;
};

TEST_F(EditorTest, KeysEditTheLineAsTheTableSays) {
    // EXT turns an extended key into its byte sequence so it can be spliced into the queued key
    // string.
    const std::string HOME = EXT(KEY_HOME), END = EXT(KEY_END), LEFT = EXT(KEY_LEFT), RIGHT = EXT(KEY_RIGHT),
                      DEL = EXT(KEY_DELETE), INS = EXT(KEY_INSERT), UP = EXT(KEY_UP);
    // Esc clears typed text and makes it the new recall, so abc, Esc, Up gives abc. A second Esc
    // on the emptied line empties the recall, and Up then beeps. Esc on a line with no text left,
    // even after a backspace, keeps the old recall. Code 254 is accepted, but 255, Ctrl-A and Tab
    // are among the seven refused keys.
    const EDIT_CASE cases[] = {
        {"insert at home", "", "ab" + HOME + "x\r", "xab", 0},
        {"overwrite at home", "", INS + "ab" + HOME + "x\r", "xb", 0},
        {"overwrite appends at the end", "", INS + "ab" + "c\r", "abc", 0},
        {"insert toggled twice", "", INS + INS + "ab" + HOME + "x\r", "xab", 0},
        {"backspace at start", "", "\ba\r", "a", 0},
        {"backspace inside", "", "abc" + LEFT + "\b\r", "ac", 0},
        {"del after the end", "", "ab" + DEL + "\r", "ab", 0},
        {"del under the cursor", "", "abc" + LEFT + LEFT + DEL + "\r", "ac", 0},
        {"left stops at start", "", LEFT + LEFT + "a" + LEFT + LEFT + "b\r", "ba", 0},
        {"right stops after the end", "", "ab" + HOME + RIGHT + RIGHT + RIGHT + "x\r", "abx", 0},
        {"end after home", "", "ab" + HOME + END + "c\r", "abc", 0},
        {"up recalls", "c:\\data\\sales.dat", UP + "\r", "c:\\data\\sales.dat", 0},
        {"up then typing appends", "abc", UP + "d\r", "abcd", 0},
        {"up replaces typed text", "abc", "zz" + UP + "\r", "abc", 0},
        {"up with empty recall beeps", "", UP + "\r", "", 1},
        {"pgup recalls like up", "c:\\data\\sales.dat", "zz" + EXT(KEY_PGUP) + "\r", "c:\\data\\sales.dat",
         0},
        {"pgup with empty recall beeps", "", EXT(KEY_PGUP) + "\r", "", 1},
        {"esc clears and pgup brings it back", "zzz", "abc\x1b" + EXT(KEY_PGUP) + "\r", "abc", 0},
        {"esc clears and up brings it back", "zzz", "abc\x1b" + UP + "\r", "abc", 0},
        {"second esc empties the recall", "zzz", "abc\x1b\x1b" + UP + "\r", "", 1},
        {"esc without typing keeps recall", "zzz", "\x1b" + UP + "\r", "zzz", 0},
        {"esc after up keeps recall", "zzz", UP + "\x1b" + UP + "\r", "zzz", 0},
        {"esc after backspace saves empty", "zzz", "a\b\x1b" + UP + "\r", "zzz", 0},
        {"code 254 is a character", "", "\xFE\r", "\xFE", 0},
        {"keys without function beep", "",
         "\x01\x09\xFF" + EXT(KEY_F1) + EXT(KEY_PGDN) + EXT(KEY_DOWN) + EXT(KEY_WITHOUT_FUNCTION) + "a\r",
         "a", 7},
        {"answer is not trimmed", "", "  a  \r", "  a  ", 0},
    };
    for (const EDIT_CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        // SCREEN.BEEPS is not reset between rows, so each row's beeps are counted as a difference.
        long before = SCREEN.BEEPS;
        EDIT_RUN run = RUN_EDITOR("P> ", c.RECALL, c.KEYS);
        EXPECT_EQ(run.EXIT, -1);
        EXPECT_FALSE(run.ABORT);
        EXPECT_EQ(run.ANSWER, c.ANSWER);
        EXPECT_EQ(SCREEN.BEEPS - before, c.BEEPS);
    }
}

TEST_F(EditorTest, TheRowShowsPromptAndLineAfterRedrawsAndEnterEndsTheLine) {
    // Up recalls the 18-character text, five backspaces leave longer recall, and Home and Del drop
    // the l. The row must show no leftover characters from the longer line.
    EDIT_RUN run = RUN_EDITOR("NAME? ", "longer recall text",
                              EXT(KEY_UP) + "\b\b\b\b\b" + EXT(KEY_HOME) + EXT(KEY_DELETE) + "\r");
    EXPECT_EQ(run.ANSWER, "onger recall");
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "NAME? onger recall");
    // Enter leaves the cursor at column 1 of the next window row.
    EXPECT_EQ(WHERE_Y(), 2);
    EXPECT_EQ(WHERE_X(), 1);
}

TEST_F(EditorTest, PromptWritesOverColumnOneOfTheCurrentRow) {
    // The editor starts at column 1 of the current row without clearing it, so AB? c covers five
    // of the 16 x's and eleven stay.
    CON_WRITE("xxxxxxxxxxxxxxxx");
    RUN_EDITOR("AB? ", "", "c\r");
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "AB? cxxxxxxxxxxx");
}

TEST_F(EditorTest, LineLengthIsLimitedByTheLastColumn) {
    const TEXT prompt = "OUTPUT FILE NAME? ";
    // 18 + 61 = 79, so the 62nd a is refused with one beep and nothing wraps.
    EDIT_RUN run = RUN_EDITOR(prompt, "", std::string(62, 'a') + "\r");
    EXPECT_EQ(run.ANSWER, std::string(61, 'a'));
    EXPECT_EQ(SCREEN.BEEPS, 1);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), prompt + std::string(61, 'a'));
    EXPECT_EQ(SCREEN_ROW_TEXT(5), "");  // nothing wrapped into the next row

    // In overwrite mode a full line refuses even a replacing character.
    run = RUN_EDITOR(prompt, "", EXT(KEY_INSERT) + std::string(61, 'b') + EXT(KEY_HOME) + "x\r");
    // BEEPS accumulates across the runs, so 2 means this run beeped once.
    EXPECT_EQ(run.ANSWER, std::string(61, 'b'));
    EXPECT_EQ(SCREEN.BEEPS, 2);

    // A recall text longer than the room is cut.
    run = RUN_EDITOR(prompt, std::string(70, 'r'), EXT(KEY_UP) + "\r");
    EXPECT_EQ(run.ANSWER, std::string(61, 'r'));
}

TEST_F(EditorTest, PromptOf78LeavesOneColumnAndOf79EndsTheProgram) {
    // A 78-character prompt leaves only column 79, so a is taken and b beeps.
    EDIT_RUN run = RUN_EDITOR(std::string(78, 'p'), "", "ab\r");
    EXPECT_EQ(run.ANSWER, "a");
    EXPECT_EQ(SCREEN.BEEPS, 1);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), std::string(78, 'p') + "a");
    EXPECT_EQ(SCREEN_ROW_TEXT(5), "");

    CLR_SCR();
    // A 79-character prompt leaves no room and ends the program with exit 0 and an error line; the
    // beep count of 2 includes the one from the first run.
    run = RUN_EDITOR(std::string(79, 'p'), "", "ab\r");
    EXPECT_EQ(run.EXIT, 0);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "Out of range error during EDREADLN, Prompt too long");
    EXPECT_EQ(SCREEN.BEEPS, 2);
}

TEST_F(EditorTest, CtrlCReturnsEmptyAbortOnTheInputRow) {
    int start = 0, end = 0;
    SET_CURSOR_SHAPE(6, 7);
    // Ctrl-C ends the edit with ABORT set and an empty answer. It leaves the cursor after abc at
    // column 7 on the input row and restores the cursor shape set before the edit.
    EDIT_RUN run = RUN_EDITOR("Q? ", "", "abc\x03");
    EXPECT_TRUE(run.ABORT);
    EXPECT_EQ(run.ANSWER, "");
    EXPECT_EQ(WHERE_Y(), 1);
    EXPECT_EQ(WHERE_X(), 7);
    GET_CURSOR_SHAPE(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

TEST_F(EditorTest, InsertModeShowsItsOwnCursorShapeAndTheCursorFollowsTheKeys) {
    SET_CURSOR_SHAPE(6, 7);
    EDIT_STATE edit;
    EDIT_START(edit, "P> ", "", 79);
    EXPECT_EQ(SCREEN.CURSOR_START, 3);
    EXPECT_EQ(SCREEN.CURSOR_END, 7);
    // The third argument is true only for the extended keys Home and Insert, false for characters
    // and Enter.
    EDIT_FEED(edit, 'a', false);
    EDIT_FEED(edit, 'b', false);
    EDIT_FEED(edit, KEY_HOME, true);
    EDIT_FEED(edit, 'x', false);
    EXPECT_EQ(edit.LINE, "xab");
    EXPECT_EQ(edit.CURSOR, 5);  // on the a
    EXPECT_EQ(WHERE_X(), 5);
    EDIT_FEED(edit, KEY_INSERT, true);
    EXPECT_FALSE(edit.INSERT);
    EXPECT_EQ(SCREEN.CURSOR_START, 6);
    EDIT_FEED(edit, KEY_INSERT, true);
    EXPECT_EQ(SCREEN.CURSOR_START, 3);
    EDIT_FEED(edit, KEY_ENTER, false);
    // Enter only sets DONE; the original cursor shape comes back through EDIT_STOP.
    EXPECT_TRUE(edit.DONE);
    EDIT_STOP(edit);
    EXPECT_EQ(SCREEN.CURSOR_START, 6);
}

TEST_F(EditorTest, LoneCodeZeroIsIgnored) {
    // The zero byte is the last key queued before an empty batch. It is dropped without a beep
    // instead of combining with the b that follows.
    MEMORY_KEYS(std::string("a") + '\0');
    KEY_BATCHES({"", "b\r"});
    EDIT_RUN run = RUN_EDITOR("P> ", "", "");
    EXPECT_EQ(run.ANSWER, "ab");
    EXPECT_EQ(SCREEN.BEEPS, 0);
}

// ---- The abort confirmation ----

class ConfirmAbortTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        FIX_CLOCK(SAMPLE_MOMENT());
        // The time 14:05:09 in DATE_LINE is 50709 seconds; subtracting 727.45 gives a start of
        // 49981.55, so the elapsed field prints 00:12:07.45.
        START_TIME = 14 * 3600 + 5 * 60 + 9 - (12 * 60 + 7.45L);
    }
    void TearDown() override { FREE_CLOCK(); }
};

// Last line expected after a confirmed abort; its elapsed field follows from START_TIME set in
// SetUp.
const TEXT DATE_LINE = " DATE: Sun-23-December-1990 14:05:09   ELAPSED: 00:12:07.45";

TEST_F(ConfirmAbortTest, TabEndsTheProgramWithTheDateLine) {
    CON_WRITE("Q? ");
    // Tab arrives only in the second batch, after any keys already waiting have been discarded.
    KEY_BATCHES({"", "\t"});
    bool flag = true;
    int exitCode = RUN_PROGRAM_PIECE([&] { CONFIRM_ABORT(flag); });
    EXPECT_EQ(exitCode, 0);
    // The partial prompt row is ended before the two-line notice, and the date line follows it.
    EXPECT_EQ(SCREEN_TEXT(4, 8),
              "Q?\nYou requested program abort\n"
              "Press TAB to confirm, any other key to cancel\n" +
                  DATE_LINE + "\n");
}

TEST_F(ConfirmAbortTest, AnyOtherKeyCancelsAndAnExtendedKeyIsConsumedWhole) {
    const std::string cancels[] = {"x", "\r", EXT(KEY_UP), EXT(KEY_F1)};
    // Two of the keys are extended; the empty queue afterwards shows that both bytes of each were
    // read.
    for (const std::string& key : cancels) {
        MEMORY_CONSOLE_RESET();
        KEY_BATCHES({"", key});
        bool flag = true;
        // -1 means CONFIRM_ABORT returned, and on cancel the flag it was given is cleared.
        EXPECT_EQ(RUN_PROGRAM_PIECE([&] { CONFIRM_ABORT(flag); }), -1);
        EXPECT_FALSE(flag);
        EXPECT_TRUE(KEY_QUEUE_EMPTY());
    }
}

TEST_F(ConfirmAbortTest, KeysTypedAheadAreDiscardedBeforeTheWait) {
    // This Tab is already waiting when the confirmation starts and is discarded, so the n from the
    // batch cancels.
    MEMORY_KEYS("\t");
    KEY_BATCHES({"n"});
    bool flag = true;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { CONFIRM_ABORT(flag); }), -1);
    EXPECT_FALSE(flag);
}

TEST_F(ConfirmAbortTest, EndAsConfirmedAbortStartsANewLineOnlyWhenNeeded) {
    CON_WRITE("half a line");
    // Text is left mid-row, so a new line is started before the date line.
    EXPECT_EQ(RUN_PROGRAM_PIECE([] { END_AS_CONFIRMED_ABORT(); }), 0);
    EXPECT_EQ(SCREEN_TEXT(4, 6), "half a line\n" + DATE_LINE + "\n");

    CLR_SCR();
    // At column 1 of a cleared screen no blank row is added, and the date line lands on row 4.
    EXPECT_EQ(RUN_PROGRAM_PIECE([] { END_AS_CONFIRMED_ABORT(); }), 0);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), DATE_LINE);
}

TEST_F(ConfirmAbortTest, EndOfInputActsAsAConfirmedAbort) {
    // Keys run out before Enter, so the handler ends the program as a confirmed abort with exit 0
    // and puts the date line directly below the edited row.
    SET_END_OF_INPUT_HANDLER(END_AS_CONFIRMED_ABORT);
    EDIT_RUN run = RUN_EDITOR("Q? ", "", "ab");
    EXPECT_EQ(run.EXIT, 0);
    EXPECT_EQ(SCREEN_TEXT(4, 5), "Q? ab\n" + DATE_LINE);
}

}  // namespace
