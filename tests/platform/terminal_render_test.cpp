#include "platform/terminal_render.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph_display.h"
#include "support/memory_session.h"

namespace {

std::vector<std::string> WRITES;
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
// escape sequences.
std::string VISIBLE(const std::string& out) {
    return std::regex_replace(out, std::regex("\x1b\\[[?0-9;]*[ -/]*[@-~]"), "");
}

std::vector<std::string> SGR_CODES(const std::string& out) {
    std::vector<std::string> codes;
    std::regex sgr("\x1b\\[[0-9;]*m");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), sgr); it != std::sregex_iterator(); ++it)
        codes.push_back(it->str());
    return codes;
}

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
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    EXPECT_EQ(out.find("\x1b[?25l"), 0u) << "cursor hidden while the screen is drawn";
    EXPECT_NE(out.find("HELLO"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
    EXPECT_NE(out.find("\x1b[1;6H"), std::string::npos) << "cursor after HELLO";
    EXPECT_EQ(RENDER_ONCE(VIEW), "");
}

TEST_F(RenderTest, TypedCharacterAtAQuestionCostsAFewBytes) {
    GOTO_XY(1, 10);
    CON_WRITE("INPUT FILE NAME? ");
    RENDER_ONCE(VIEW);
    // The editor writes the line again from the start column: only the
    // new cell differs, and the terminal's cursor is already there.
    CON_WRITE("x");
    EXPECT_EQ(RENDER_ONCE(VIEW), "x");
    GOTO_XY(18, 10);
    CON_WRITE("yx");  // inserted before x: two cells change
    GOTO_XY(19, 10);
    EXPECT_EQ(RENDER_ONCE(VIEW), "\x1b[10;18Hyx\x1b[10;19H");
}

TEST_F(RenderTest, ColourCodesOnlyWhereTheColoursChange) {
    TEXT_COLOR(14);
    CON_WRITE("AB");
    TEXT_COLOR(14 + 128);
    TEXT_BACKGROUND(2);
    CON_WRITE("CD");
    TEXT_COLOR(7);
    TEXT_BACKGROUND(0);
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_EQ(SGR_CODES(out), (std::vector<std::string>{"\x1b[0;93;40m", "\x1b[5;42m", "\x1b[37;25;40m"}));
    // A later change in the same colours as the terminal's last: no code.
    GOTO_XY(1, 5);
    CON_WRITE("E");
    EXPECT_TRUE(SGR_CODES(RENDER_ONCE(VIEW)).empty());
}

TEST(RenderColours, DosColoursMapToAnsi) {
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
    VIEW.ROWS = 24;
    std::string out = RENDER_ONCE(VIEW);
    EXPECT_NE(out.find(ENLARGE_REQUEST), std::string::npos);
    EXPECT_EQ(out.find("QUESTION"), std::string::npos);
    CON_WRITE("MORE");
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "nothing drawn while too small";
    VIEW.ROWS = 30;
    VIEW.COLS = 79;
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "still too narrow";
    VIEW.COLS = 100;
    out = RENDER_ONCE(VIEW);
    EXPECT_EQ(VISIBLE(out).size(), static_cast<std::size_t>(SCREEN_ROWS * SCREEN_COLS));
    EXPECT_NE(out.find("QUESTION? MORE"), std::string::npos);
}

int PICTURES = 0;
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
    EXPECT_NE(out.find("\x1b[2J\x1b[H<SIXEL>"), std::string::npos);
    EXPECT_EQ(RENDER_ONCE(VIEW), "") << "the same picture is not sent again";
    GRAPHICS_GENERATION++;
    VIEW.SIXEL = false;
    EXPECT_NE(RENDER_ONCE(VIEW).find("<BLOCKS>"), std::string::npos);
    EXPECT_EQ(PICTURES, 2);
    SCREEN.GRAPHICS = false;
    out = RENDER_ONCE(VIEW);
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
    EXPECT_NE(out.rfind("\x1b[0;97;40m", erase), std::string::npos) << "the whole terminal erased to black";
    EXPECT_EQ(out.find(KITTY_DELETE), std::string::npos);
    SCREEN.GRAPHICS = false;
    out = RENDER_ONCE(VIEW);
    EXPECT_EQ(out.find(KITTY_DELETE), 0u) << "the picture goes before the text comes back";
    EXPECT_EQ(RENDER_ONCE(VIEW), "");
    TERMINAL_KITTY = false;
    GRAPHICS_PICTURE = nullptr;
}

}  // namespace
