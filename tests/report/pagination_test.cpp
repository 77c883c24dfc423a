/*
 * Tests screen paging. SCREEN_ITEM puts six items on each screen line, whatever COLUMNS_PER_ROW
 * holds, and counts completed lines. SCREEN_PAUSE shows the Enter prompt after 18 lines, resets
 * the count and ignores whatever is typed there. Each test starts from reset state with a started
 * frame. With OUTPUT_TO_FILE set, a pause only resets the count.
 */
#include "report/pagination.h"
#include "dialogue/answers.h"
#include "program/frame.h"
#include "report/settings.h"
#include "support/key_script.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

const TEXT PAUSE_PROMPT = "ENTER TO CONTINUE:";

class PaginationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RESET_TEST_STATE();
        START_FRAME();
    }
};

// Counts rows 4 to 24 that begin with the prompt; rfind at position 0 matches only at the start of
// a row.
int COUNT_PAUSES() {
    int pauses = 0;
    for (int row = 4; row <= 24; row++)
        if (SCREEN_ROW_TEXT(row).rfind(PAUSE_PROMPT, 0) == 0) pauses++;
    return pauses;
}

TEST_F(PaginationTest, ItemsBreakAfterEverySixthWhateverTheColumnsPerRow) {
    COLUMNS_PER_ROW = 4;
    int lineCount = 0;
    for (int i = 1; i <= 13; i++) SCREEN_ITEM(i, "<" + std::to_string(i) + ">", lineCount);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "<1><2><3><4><5><6>");
    EXPECT_EQ(SCREEN_ROW_TEXT(5), "<7><8><9><10><11><12>");
    EXPECT_EQ(SCREEN_ROW_TEXT(6), "<13>");
    // Thirteen items fill two lines and start a third, but the count holds only completed lines.
    EXPECT_EQ(lineCount, 2);
}

TEST_F(PaginationTest, EighteenLinesOnTheScreenPauseForEnter) {
    KEY_BATCHES({"", "\r"});
    int lineCount = 0;
    // 102 items complete 17 lines, one short of a pause.
    for (int i = 1; i <= 17 * 6; i++) SCREEN_ITEM(i, "ab", lineCount);
    EXPECT_EQ(lineCount, 17);
    EXPECT_EQ(COUNT_PAUSES(), 0);
    for (int i = 17 * 6 + 1; i <= 19 * 6; i++) SCREEN_ITEM(i, "ab", lineCount);
    // The 18th line brings the pause and resets the count to 0. The next six items complete one
    // more line, so the count ends at 1.
    EXPECT_EQ(lineCount, 1);
    EXPECT_EQ(COUNT_PAUSES(), 1);
    EXPECT_EQ(SCREEN_ROW_TEXT(4 + 18), PAUSE_PROMPT);  // right after the 18th line
    EXPECT_EQ(SCREEN_ROW_TEXT(4 + 19), "abababababab");
}

TEST_F(PaginationTest, ThePauseDiscardsKeysTypedAheadAndIgnoresTheAnswer) {
    // The Ctrl-C queued here is discarded by the pause, so no abort question appears.
    MEMORY_KEYS("\x03");  // typed ahead: must not reach the pause
    KEY_BATCHES({"whatever\r"});
    int lineCount = 5;
    SCREEN_PAUSE(lineCount);
    EXPECT_EQ(lineCount, 0);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "ENTER TO CONTINUE: whatever");
    // The answer ends with Enter, so the cursor moves on to row 5.
    EXPECT_EQ(SCREEN.ROW, 5);
}

TEST_F(PaginationTest, AbortAtThePauseCancelledLetsTheReportGoOn) {
    // Ctrl-C arrives in its own batch during the pause, and x, which is not TAB, cancels the
    // abort, so ABORT_REQUESTED stays false.
    KEY_BATCHES({"", "\x03", "", "x"});
    int lineCount = 18;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { SCREEN_PAUSE(lineCount); }), -1);
    EXPECT_FALSE(ABORT_REQUESTED);
    EXPECT_EQ(SCREEN_ROW_TEXT(4), "ENTER TO CONTINUE:");
    EXPECT_EQ(SCREEN_ROW_TEXT(5), "You requested program abort");
}

TEST_F(PaginationTest, ReportToAFileNeverPausesOnTheScreen) {
    OUTPUT_TO_FILE = true;
    int lineCount = 17;
    SCREEN_PAUSE(lineCount);
    EXPECT_EQ(lineCount, 0);
    lineCount = 0;
    // 240 items make 40 lines. With no pause shown, the count still wraps after each 18 lines,
    // leaving 40 mod 18 = 4.
    for (int i = 1; i <= 40 * 6; i++) SCREEN_ITEM(i, "ab", lineCount);
    EXPECT_EQ(COUNT_PAUSES(), 0);
    EXPECT_EQ(lineCount, 40 % 18);
}

}  // namespace
