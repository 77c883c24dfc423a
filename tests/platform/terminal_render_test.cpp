/*
 * Tests the renderer that turns the global screen model SCREEN into terminal output. Each test
 * changes the model through console calls, renders it with RENDER_ONCE and checks the bytes
 * written. TERMINAL_VIEW holds what the renderer believes the terminal shows, so later renders
 * send only the differences; FORGET_VIEW drops that knowledge and forces a full redraw. Helpers
 * strip escapes to count drawn cells or pull out colour codes. A VT_SCREEN emulator replays the
 * output so it can be compared cell by cell with the model. Tests that install GRAPHICS_PICTURE or
 * set TERMINAL_KITTY set them back at their end.
 */
#include "platform/terminal_render.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph_display.h"
#include "platform/text.h"
#include "support/memory_session.h"
#include "support/vt_screen.h"

namespace {

// Collects each call of the write callback separately. RENDER_ONCE clears it, so it holds only the
// writes of the latest render.
std::vector<std::string> WRITES;
// The sink given to RENDER_VIEW. It keeps each write apart, which lets RENDER_ONCE check that a
// render makes at most one write.
void RECORD(const std::string& bytes) { WRITES.push_back(bytes); }

// Renders the global screen model; returns the bytes of the one write, or
// "" when nothing was written. More than one write fails the test.
std::string RENDER_ONCE(TERMINAL_VIEW& view) {
    WRITES.clear();
    RENDER_VIEW(SCREEN, view, RECORD);
    EXPECT_LE(WRITES.size(), 1u) << "one write per render";
    return WRITES.empty() ? "" : WRITES[0];
}

// The characters that reach the terminal's cells: the output without its
// escape sequences and control characters.
std::string VISIBLE(const std::string& out) {
    // Removes CSI sequences (ESC [, optional ? and digit/semicolon parameters, intermediates space
    // to /, a final byte @ to ~) plus bell, CR and LF. On a full redraw the length left is exactly
    // the cell count.
    return std::regex_replace(out, std::regex("\x1b\\[[?0-9;]*[ -/]*[@-~]|[\a\r\n]"), "");
}

// Returns every SGR sequence (ESC [ parameters m) in the order sent, so tests can check which
// colour changes went out.
std::vector<std::string> SGR_CODES(const std::string& out) {
    std::vector<std::string> codes;
    std::regex sgr("\x1b\\[[0-9;]*m");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), sgr); it != std::sregex_iterator(); ++it)
        codes.push_back(it->str());
    return codes;
}

// SetUp resets the model and forgets the view, so the first render in each test is a full redraw.
struct RenderTest : ::testing::Test {
    TERMINAL_VIEW VIEW;
    void SetUp() override {
        RESET_TEST_STATE();
        FORGET_VIEW(VIEW);
    }
};

TEST_F(RenderTest, FirstRenderDrawsEverythingThenNothingIsResent) {
    CON_WRITE("HELLO");
    std::string out = RENDER_ONCE(VIEW);
    // Every cell is drawn, not only the written ones: HELLO plus blanks gives SCREEN_ROWS *
    // SCREEN_COLS visible characters.
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    EXPECT_EQ(out.find("\x1b[?25l"), 0u) << "cursor hidden while the screen is drawn";
    EXPECT_NE(out.find("HELLO"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
    // Positions are 1-based row;column. After five characters on row 1, the cursor stands at
    // column 6.
    EXPECT_NE(out.find("\x1b[1;6H"), std::string::npos) << "cursor after HELLO";
    // Nothing has changed since, so not even the cursor hide and show is sent.
    EXPECT_EQ(RENDER_ONCE(VIEW), "");
}

TEST_F(RenderTest, TypedCharacterAtAQuestionCostsAFewBytes) {
    // GOTO_XY takes column, then row. The question is 17 characters long, so the cursor ends at
    // column 18, row 10.
    GOTO_XY(1, 10);
    CON_WRITE("INPUT FILE NAME? ");
    RENDER_ONCE(VIEW);
    // The editor writes the line again from the start column: only the
    // new cell differs, and the terminal's cursor is already there.
    CON_WRITE("x");
    // The terminal's cursor is already at column 18 in the right colours, so the output is the
    // character alone.
    EXPECT_EQ(RENDER_ONCE(VIEW), "x");
    GOTO_XY(18, 10);
    CON_WRITE("yx");  // inserted before x: two cells change
    GOTO_XY(19, 10);
    // Column 18 changes from x to y and column 19 from blank to x. From the terminal's cursor at
    // 19: ESC[D backs up to 18, yx is written, and ESC[D returns from 20 to 19, where the model's
    // cursor is.
    EXPECT_EQ(RENDER_ONCE(VIEW), "\x1b[Dyx\x1b[D") << "moves along the row";
}

TEST_F(RenderTest, ColourCodesOnlyWhereTheColoursChange) {
    TEXT_COLOR(14);
    CON_WRITE("AB");
    // Adding 128 to a colour turns on blink (SGR 5).
    TEXT_COLOR(14 + 128);
    TEXT_BACKGROUND(2);
    CON_WRITE("CD");
    TEXT_COLOR(7);
    TEXT_BACKGROUND(0);
    std::string out = RENDER_ONCE(VIEW);
    // The first code sets everything from a reset. The second only adds blink and the green
    // background, since the foreground is unchanged. The third turns blink off (25) and restores
    // 37 on 40 for the blank cells after CD.
    EXPECT_EQ(SGR_CODES(out), (std::vector<std::string>{"\x1b[0;93;40m", "\x1b[5;42m", "\x1b[37;25;40m"}));
    // A later change in the same colours as the terminal's last: no code.
    GOTO_XY(1, 5);
    CON_WRITE("E");
    EXPECT_TRUE(SGR_CODES(RENDER_ONCE(VIEW)).empty());
}

TEST(RenderColours, DosColoursMapToAnsi) {
    // The colour numbers do not map to ANSI in order: 1 goes to 34, 4 to 31 and 6 to 33. Colours 8
    // to 15 take the bright codes 90 to 97, backgrounds use 40 to 47 in the same order, and blink
    // is added after the colours.
    struct CASE {
        int FG, BG;
        const char* SGR;
    } cases[] = {
        {0, 0, "\x1b[0;30;40m"},  {1, 0, "\x1b[0;34;40m"},  {2, 3, "\x1b[0;32;46m"},
        {4, 6, "\x1b[0;31;43m"},  {5, 5, "\x1b[0;35;45m"},  {6, 1, "\x1b[0;33;44m"},
        {7, 4, "\x1b[0;37;41m"},  {8, 7, "\x1b[0;90;47m"},  {9, 0, "\x1b[0;94;40m"},
        {14, 0, "\x1b[0;93;40m"}, {15, 2, "\x1b[0;97;42m"}, {128 + 12, 0, "\x1b[0;91;40;5m"},
    };
    for (const CASE& c : cases) EXPECT_EQ(SGR_FOR(c.FG, c.BG), c.SGR) << c.FG << "/" << c.BG;
}

TEST_F(RenderTest, CodePage437GoesOutAsUtf8) {
    // CP437 turns the literal into the model's code page bytes. Finding the same UTF-8 text in the
    // output shows each byte is converted back.
    CON_WRITE(CP437("R² ═╝ äÖ"));
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_NE(out.find("R² ═╝ äÖ"), std::string::npos);
}

TEST_F(RenderTest, CursorShapeFollowsTheModel) {
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_NE(out.find("\x1b[3 q"), std::string::npos) << "scan line 6: underline";
    SET_CURSOR_SHAPE(3, 7);
    EXPECT_EQ(RENDER_ONCE(VIEW), "\x1b[1 q");
    SET_CURSOR_SHAPE(6, 7);
    EXPECT_EQ(RENDER_ONCE(VIEW), "\x1b[3 q");
}

TEST_F(RenderTest, SmallTerminalShowsOnlyTheRequestUntilEnlarged) {
    CON_WRITE("QUESTION? ");
    // 24 rows are fewer than the model needs, so the renderer asks for a larger terminal instead
    // of drawing.
    VIEW.ROWS = 24;
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_NE(out.find(ENLARGE_REQUEST), std::string::npos);
    EXPECT_EQ(out.find("QUESTION"), std::string::npos);
    CON_WRITE("MORE");
    // Model changes are held back, and the request is not sent again.
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "nothing drawn while too small";
    VIEW.ROWS = 30;
    VIEW.COLS = 79;
    // Both sizes must be large enough: 30 rows with 79 columns still draws nothing.
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "still too narrow";
    VIEW.COLS = 100;
    // Once large enough, a full redraw brings everything written meanwhile.
    out = RENDER_ONCE(VIEW);
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    EXPECT_NE(out.find("QUESTION? MORE"), std::string::npos);
}

int PICTURES = 0;
// Counts its calls and appends a marker naming the format asked for, so tests see where and how
// often a picture is sent.
void FAKE_PICTURE(std::string& bytes, bool sixel) {
    PICTURES++;
    bytes += sixel ? "<SIXEL>" : "<BLOCKS>";
}

TEST_F(RenderTest, GraphicsPictureIsSentWhenNewAndTextComesBackWhole) {
    RENDER_ONCE(VIEW);
    GRAPHICS_PICTURE = FAKE_PICTURE;
    PICTURES = 0;
    SCREEN.GRAPHICS = true;
    VIEW.SIXEL = true;
    std::string out = RENDER_ONCE(VIEW);
    // Entering graphics erases the screen and homes the cursor before the picture.
    EXPECT_NE(out.find("\x1b[2J\x1b[H<SIXEL>"), std::string::npos);
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "the same picture is not sent again";
    // A new generation marks the picture as changed. With SIXEL off the block form is asked for,
    // so PICTURES counts one call per generation.
    GRAPHICS_GENERATION++;
    VIEW.SIXEL = false;
    EXPECT_NE(RENDER_ONCE(VIEW).find("<BLOCKS>"), std::string::npos);
    EXPECT_EQ(PICTURES, 2);
    SCREEN.GRAPHICS = false;
    out = RENDER_ONCE(VIEW);
    // Leaving graphics resets the attributes and erases before the full text redraw.
    EXPECT_EQ(out.find("\x1b[0m\x1b[2J"), 0u);
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    EXPECT_NE(out.find("\x1b[?25h"), std::string::npos) << "cursor shown again";
    GRAPHICS_PICTURE = nullptr;
}

TEST_F(RenderTest, ThePictureStandsOnABlackScreenAndAKittyPictureIsDeletedOnReturn) {
    RENDER_ONCE(VIEW);
    GRAPHICS_PICTURE = FAKE_PICTURE;
    TERMINAL_KITTY = true;
    SCREEN.GRAPHICS = true;
    VIEW.SIXEL = true;
    std::string out = RENDER_ONCE(VIEW);
    std::size_t erase = out.find("\x1b[2J");
    ASSERT_NE(erase, std::string::npos);
    // Searching backwards from the erase finds white on black set first, so the erase clears the
    // terminal to a black background.
    EXPECT_NE(out.rfind("\x1b[0;97;40m", erase), std::string::npos) << "the whole terminal erased to black";
    EXPECT_EQ(out.find(KITTY_DELETE), std::string::npos);
    SCREEN.GRAPHICS = false;
    out = RENDER_ONCE(VIEW);
    // The delete comes first, before any text is drawn over the picture's place.
    EXPECT_EQ(out.find(KITTY_DELETE), 0u) << "the picture goes before the text comes back";
    EXPECT_EQ(RENDER_ONCE(VIEW), "");
    TERMINAL_KITTY = false;
    GRAPHICS_PICTURE = nullptr;
}

TEST_F(RenderTest, OneBellBeforeTheCellsOfTheRenderAfterBeeps) {
    RENDER_ONCE(VIEW);
    CON_WRITE("\a\a\aNO");
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_EQ(out.find('\a'), 0u);
    // Three beeps written before the one render give a single bell, sent before the cells.
    EXPECT_EQ(out.rfind('\a'), 0u) << "one bell for three beeps";
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "a render without a new beep rings nothing";
    CON_WRITE("\a");
    EXPECT_EQ(RENDER_ONCE(VIEW), "\a") << "a beep alone still rings";
    FORGET_VIEW(VIEW);
    EXPECT_EQ(RENDER_ONCE(VIEW).find('\a'), std::string::npos) << "a full redraw rings nothing";
    VIEW.ROWS = 20;
    RENDER_ONCE(VIEW);
    CON_WRITE("\a");
    EXPECT_EQ(RENDER_ONCE(VIEW), "\a") << "the bell also while the terminal is too small";
    // The renderer rings when the count differs from the one last rung, not only when it grows.
    SCREEN.BEEPS = 0;  // a fresh count (tests reset it) rings too: it differs
    EXPECT_EQ(RENDER_ONCE(VIEW), "\a");
}

// The program's frame: header rows, a green status row, the text window
// rows 4 to 24 in yellow on black, full of refused file names, and a name
// being typed at the question on the bottom row.
void FULL_TEXT_WINDOW() {
    TEXT_COLOR(14);
    CON_WRITE("KIRVANEL: multiple regression, Ver 1.9");
    // CLR_SCR clears only the current window: row 25 becomes the black-on-green status row.
    WINDOW(1, 25, 80, 25);
    TEXT_COLOR(0);
    TEXT_BACKGROUND(2);
    CLR_SCR();
    CON_WRITE(" ? help");
    // The window spans all 80 columns, which the scroll region tests below rely on.
    WINDOW(1, 4, 80, 24);
    TEXT_COLOR(14);
    TEXT_BACKGROUND(0);
    // Thirty lines in the 21-row window scroll it, leaving the last question on row 24.
    for (int i = 1; i <= 10; i++) {
        CON_WRITELN("INPUT FILE NAME? f" + INT_TEXT(i));
        CON_WRITELN("FILE c:\\HOME\\f" + INT_TEXT(i) + " NOT FOUND");
        CON_WRITELN("DIRECTORY (N,y)? ");
    }
    CON_WRITE("INPUT FILE NAME? f1");
}

// Counts non-space characters, so a size bound ignores spaces.
std::size_t NON_BLANK(const std::string& text) {
    std::size_t count = 0;
    for (char ch : text) count += ch != ' ';
    return count;
}

TEST_F(RenderTest, EnterAtAFullWindowScrollsTheRegionAndDrawsOnlyWhatIsNew) {
    FULL_TEXT_WINDOW();
    VT_SCREEN vt;
    VT_RESET(vt);
    VT_FEED(vt, RENDER_ONCE(VIEW));
    CON_WRITE("1");  // typed: the terminal's colours are the window's from here on
    VT_FEED(vt, RENDER_ONCE(VIEW));
    ASSERT_EQ(VT_DIFFERENCES(vt, SCREEN), "");
    struct {
        const char* WHAT;
        TEXT WRITTEN;
        std::vector<std::string> NEW;
    } cases[] = {
        {"refused: the bell, a message, a question",
         "\r\n\aFILE c:\\HOME\\f11 NOT FOUND\r\nDIRECTORY (N,y)? ",
         {"FILE c:\\HOME\\f11 NOT FOUND", "DIRECTORY (N,y)?"}},
        {"one line", "N\r\nINPUT FILE NAME? ", {"N", "INPUT FILE NAME?"}},
        {"five lines",
         "f12\r\n1\r\n2\r\n3\r\n4\r\nINPUT FILE NAME? ",
         {"f12", "1", "2", "3", "4", "INPUT FILE NAME?"}},
        {"the window scrolled empty",
         "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nQ? ",
         {"Q?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CON_WRITE(c.WRITTEN);
        std::string out = RENDER_ONCE(VIEW);
        VT_FEED(vt, out);
        EXPECT_EQ(VT_DIFFERENCES(vt, SCREEN), "");
        EXPECT_TRUE(vt.UNKNOWN.empty());
        // ESC[4;24r limits scrolling to the window's rows. ESC[r afterwards restores the whole
        // screen, which the emulator's TOP and BOTTOM confirm.
        std::size_t region = out.find("\x1b[4;24r");
        ASSERT_NE(region, std::string::npos);
        EXPECT_NE(out.find("\x1b[r", region), std::string::npos) << "the whole screen scrolls again";
        EXPECT_EQ(vt.TOP, 1);
        EXPECT_EQ(vt.BOTTOM, 25);
        std::size_t characters = 0;
        for (const std::string& text : c.NEW) {
            EXPECT_NE(out.find(text), std::string::npos) << text;
            characters += NON_BLANK(text);
        }
        // The output may exceed the new characters by at most 48 bytes of escapes, so lines moved
        // by the scroll are never redrawn.
        EXPECT_LE(out.size(), characters + 48) << ::testing::PrintToString(out);
    }
    // Only the first case holds a beep.
    EXPECT_EQ(vt.BELLS, 1);
}

TEST_F(RenderTest, AScrollIsSentOnlyWhereTheTerminalIsKnownAndItSaves) {
    FULL_TEXT_WINDOW();
    RENDER_ONCE(VIEW);
    CON_WRITE("x");
    RENDER_ONCE(VIEW);
    CON_WRITE("y");
    EXPECT_EQ(RENDER_ONCE(VIEW), "y") << "a typed character costs one byte";
    CON_WRITELN();
    FORGET_VIEW(VIEW);  // the terminal was stopped or resized
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    // After forgetting the view, the redraw is full and uses no scroll region.
    EXPECT_EQ(out.find("\x1b[4;24r"), std::string::npos) << "nothing known to move";
    // A window that does not span the width cannot be scrolled by the terminal.
    WINDOW(1, 4, 79, 24);
    for (int i = 0; i < 3; i++) CON_WRITELN("NARROW " + INT_TEXT(i));
    out = RENDER_ONCE(VIEW);
    // Column 80 stays outside the window, so a region scroll would move it too; the rows are
    // redrawn instead.
    EXPECT_EQ(out.find("\x1b[4;24r"), std::string::npos);
}

// Random writes, colours, windows, clears and full redraws, rendered after
// each step into an emulated terminal: it always shows the model.
TEST_F(RenderTest, TheEmulatedTerminalShowsTheModelAfterEveryRender) {
    // A fixed seed makes every run take the same 400 steps.
    std::mt19937 random(11);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    VT_SCREEN vt;
    VT_RESET(vt);
    int scrolls = 0;
    for (int step = 0; step < 400; step++) {
        // Choices 5 to 9 write lines, so half of all steps write and scroll.
        switch (pick(0, 9)) {
            case 0:
                TEXT_COLOR(pick(0, 15) + (pick(0, 5) == 0 ? 128 : 0));
                TEXT_BACKGROUND(pick(0, 7));
                break;
            case 1: {
                int top = pick(1, 25), bottom = pick(top, 25);
                // Each edge is full width two times in three; otherwise the window is narrower and
                // cannot use a region scroll.
                WINDOW(pick(0, 2) ? 1 : pick(1, 40), top, pick(0, 2) ? 80 : pick(41, 80), bottom);
                break;
            }
            case 2:
                if (pick(0, 3) == 0) CLR_SCR();
                break;
            case 3:
                if (pick(0, 9) == 0) FORGET_VIEW(VIEW);
                break;
            case 4:
                GOTO_XY(pick(1, 80), pick(1, 25));
                break;
            default: {
                int lines = pick(0, 30);
                for (int i = 0; i < lines; i++)
                    CON_WRITELN(
                        TEXT(static_cast<std::size_t>(pick(0, 90)), static_cast<char>(pick(33, 254))));
                CON_WRITE("? ");
            }
        }
        std::string out = RENDER_ONCE(VIEW);
        // Counts renders that restored the scroll region, as evidence that scrolls were exercised.
        if (out.find("\x1b[r") != std::string::npos) scrolls++;
        VT_FEED(vt, out);
        ASSERT_EQ(VT_DIFFERENCES(vt, SCREEN), "") << "step " << step << ": " << ::testing::PrintToString(out);
        // The message indexes UNKNOWN only when the assertion fails, and then it is non-empty.
        ASSERT_TRUE(vt.UNKNOWN.empty()) << vt.UNKNOWN[0];
    }
    EXPECT_GT(scrolls, 20) << "the steps exercise the scrolls";
}

TEST_F(RenderTest, TheLinesLastSeenAreThoseTheTerminalShowedAsText) {
    // LAST_SEEN_ROW_TEXT reports a row as the terminal last showed it as text, not as the model
    // holds it.
    auto seen = [this](int row) { return LAST_SEEN_ROW_TEXT(SCREEN, VIEW, row); };
    WINDOW(1, 4, 80, 24);
    CON_WRITELN("BEFORE");
    EXPECT_EQ(seen(4), "") << "nothing shown yet";
    RENDER_ONCE(VIEW);
    EXPECT_EQ(seen(4), "BEFORE");
    CLR_SCR();
    CON_WRITELN("Sorry: Your PC lacks suitable graphics facilities");
    // Text only reaches the seen rows through a render.
    EXPECT_EQ(seen(4), "BEFORE") << "written but never shown";
    GRAPHICS_PICTURE = FAKE_PICTURE;
    SCREEN.GRAPHICS = true;
    RENDER_ONCE(VIEW);
    EXPECT_EQ(seen(4), "BEFORE") << "the picture hides the text, it does not replace it";
    FORGET_VIEW(VIEW);
    EXPECT_EQ(seen(4), "BEFORE") << "a full redraw to come changes nothing";
    VIEW.ROWS = 20;
    RENDER_ONCE(VIEW);
    EXPECT_EQ(seen(4), "BEFORE") << "the request to enlarge over a picture";
    SCREEN.GRAPHICS = false;
    RENDER_ONCE(VIEW);
    // While the request to enlarge stands over the returning text, the text about to appear counts
    // as seen.
    EXPECT_EQ(seen(4), "Sorry: Your PC lacks suitable graphics facilities")
        << "behind the request to enlarge: the text the user is about to see";
    VIEW.ROWS = 25;
    CLR_SCR();
    RENDER_ONCE(VIEW);
    // A cleared row reads as an empty string once rendered.
    EXPECT_EQ(seen(4), "");
    GRAPHICS_PICTURE = nullptr;
}

}  // namespace
