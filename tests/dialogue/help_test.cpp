/*
 * Checks the help catalogue and how help is shown. CATALOGUE gives, for every HELP_TEXT value, the
 * line count and the first and last lines HELP_LINES must produce. Other tests pin exact lines,
 * including box characters held as single bytes. The display test writes the start note, one help
 * text and the generic help line at the cursor and checks their colours.
 */
#include "dialogue/help.h"
#include "dialogue/screen.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/memory_console.h"
#include "program/frame.h"
#include "support/memory_session.h"

#include <gtest/gtest.h>

namespace {

// Expected shape of one help text: its number of lines and its first and last lines, given as
// UTF-8 literals for CP437 to convert.
struct CATALOGUE_CASE {
    HELP_TEXT WHICH;
    std::size_t COUNT;
    const char* FIRST;
    const char* LAST;
};

// One row per help text, in any order, since each row names its own HELP_TEXT value.
const CATALOGUE_CASE CATALOGUE[] = {
    {HELP_INPUT_FROM_FILE, 15, "Input can be given from the keyboard, or can be read from a file.",
     "be selected."},
    {HELP_INPUT_FILE_NAME, 4, "Give the name of the file where you have your data.",
     "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
    {HELP_NAMES_IN_FILE, 12, "The default format of the data in a file is",
     "already includes the variable names will result in an error."},
    {HELP_ECHO_INPUT, 1, "Echoes the contents of the input file on the screen.",
     "Echoes the contents of the input file on the screen."},
    {HELP_NAMES_ROW, 9, "Give the variable names separated by blanks or commas, e.g.",
     "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
    {HELP_OBSERVATION_ROW, 14, "Give the observation, separate its items by blanks or commas, e.g.",
     "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
    {HELP_OUTPUT_FILE_NAME, 10, "Output can be directed to the screen or to a file.",
     "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
    {HELP_FORMFEED, 2, "Here you select whether you want to start each page of the output with a",
     "formfeed (answer Y) or with four blank lines (answer N)."},
    {HELP_LEFT_MARGIN, 4, "You have chosen to direct the output to the printer, and you now have the",
     "zero, that is no margin, will be selected."},
    {HELP_PRINT_OBSERVATIONS, 3,
     "Writes the variable names and the observations to the output device (screen or",
     "echoed on the screen."},
    {HELP_CORRELATIONS, 3, "Writes the correlation matrix for all the variables to the output device",
     "correlation matrix will not be echoed on the screen."},
    {HELP_DEPENDENT_VARIABLE, 6, "The multiple regression analysis estimates the coefficients of",
     "                                     └──────────┘"},
    {HELP_RESIDUALS, 4, "Writes the observed value, the predicted value, and the residual for the",
     "results will not be echoed on the screen."},
    {HELP_LOW_RES_DIAGRAMS, 8, "Draws low-resolution scatter diagrams on the output device (screen or file).",
     "normal scatter diagrams."},
    {HELP_HIGH_RES_DIAGRAMS, 8, "Draws high-resolution scatter diagrams on the screen. You must have a CGA",
     "customary scatter diagrams."},
    {HELP_USE_CGA, 9, "You have to choose your graphics driver. If you choose Y, CGA hi-resolution",
     "a crash, and you shall have re-boot your PC."},
    {HELP_X_AXIS, 2, "Give the name of the variable for the horizontal axis. (Usually an explaining",
     "variable.)"},
    {HELP_Y_AXIS, 2, "Give the name of the variable for the vertical axis. (Usually the dependent",
     "variable.)"},
    {HELP_PREDICTED_VALUES, 2,
     "The observations are denoted by x in the scatter diagram. If predicted values",
     "values are included, they will be denoted by o in the scatter diagram."},
};

TEST(HelpCatalogue, EveryTextHasItsLinesAndFitsTheWindow) {
    // The size check fails when a help text has no row here; ASSERT stops before the loop compares
    // an incomplete set.
    ASSERT_EQ(std::size(CATALOGUE), static_cast<std::size_t>(HELP_TEXT_COUNT));
    for (const CATALOGUE_CASE& c : CATALOGUE) {
        SCOPED_TRACE(c.FIRST);
        std::vector<TEXT> lines;
        HELP_LINES(c.WHICH, lines);
        ASSERT_EQ(lines.size(), c.COUNT);
        // CP437 converts the literal to the single-byte form HELP_LINES returns. The boxed last
        // line of HELP_DEPENDENT_VARIABLE must therefore equal the hex form spelled out in the
        // next test.
        EXPECT_EQ(lines.front(), CP437(c.FIRST));
        EXPECT_EQ(lines.back(), CP437(c.LAST));
        for (const TEXT& line : lines) {
            // 79 matches the room the text window gives a line in the editor tests.
            EXPECT_LE(line.size(), 79u) << line;
            EXPECT_NE(line.back(), ' ') << line;  // no trailing blanks to lose on the screen
        }
    }
}

TEST(HelpCatalogue, BoxedTextsUseCodePage437LineCharacters) {
    std::vector<TEXT> lines;
    HELP_LINES(HELP_DEPENDENT_VARIABLE, lines);
    // The box is spelled byte by byte, so this check does not go through the CP437 conversion. The
    // 37 blanks put the corners above and below the bar that follows the 37-character text of the
    // middle line.
    const std::vector<TEXT> expected = {
        "The multiple regression analysis estimates the coefficients of",
        "   Y = a + b(1)X(1) + ... + b(M)X(M).",
        "Give the name of the dependent variable (corresponding to Y).",
        TEXT(37, ' ') + "\xDA" + TEXT(10, '\xC4') + "\xBF",
        "To exit multiple regression analysis \xB3 type END \xB3",
        TEXT(37, ' ') + "\xC0" + TEXT(10, '\xC4') + "\xD9",
    };
    EXPECT_EQ(lines, expected);

    HELP_LINES(HELP_OBSERVATION_ROW, lines);
    EXPECT_EQ(lines[9], "A missing value can be coded by a hash (#).");
    EXPECT_EQ(lines[11], "To start the analysis \xB3 write END \xB3 after entering your last observation.");
    EXPECT_EQ(lines[7], "Star * and backslash \\ can be used as alternative continuation marks.");

    // START_NOTE_LINES fills the same vector with a three-row framed note, 45 characters wide.
    START_NOTE_LINES(lines);
    const std::vector<TEXT> note = {
        "\xC9" + TEXT(43, '\xCD') + "\xBB",
        "\xBA Enter ? for information on any item below \xBA",
        "\xC8" + TEXT(43, '\xCD') + "\xBC",
    };
    EXPECT_EQ(lines, note);
}

// Pins lines whose wording, spelling included, must stay exactly as written.
TEST(HelpCatalogue, TextsKeepTheirOwnWording) {
    std::vector<TEXT> lines;
    HELP_LINES(HELP_NAMES_IN_FILE, lines);
    EXPECT_EQ(lines[10], "Also notice that giving the variable names from the keyboad when the file");
    HELP_LINES(HELP_LEFT_MARGIN, lines);
    EXPECT_EQ(lines[1], "choice of the left margin, i.e. the number of blanks preceeding each line of");
    HELP_LINES(HELP_HIGH_RES_DIAGRAMS, lines);
    EXPECT_EQ(lines[5], "cannot be written to a file, nor printed by KIRVANEL.");
    HELP_LINES(HELP_USE_CGA, lines);
    EXPECT_EQ(lines[7], "attempting unsuitable graphics may blank the screen. It may even cause a");
}

TEST(HelpDisplay, ShownInHelpColourAtTheCursorThenBackToNormal) {
    RESET_TEST_STATE();
    START_FRAME();
    CON_WRITELN("above");
    SHOW_START_NOTE();
    // Help starts on the row right after above, at the cursor, not on a fresh screen.
    SHOW_HELP(HELP_X_AXIS);
    SHOW_GENERIC_HELP();
    CON_WRITE("next");
    EXPECT_EQ(SCREEN_TEXT(4, 11),
              "above\n" + CP437("╔═══════════════════════════════════════════╗") + "\n" +
                  CP437("║ Enter ? for information on any item below ║") + "\n" +
                  CP437("╚═══════════════════════════════════════════╝") + "\n" +
                  "Give the name of the variable for the horizontal axis. (Usually an explaining\n"
                  "variable.)\n"
                  "The item is self-explanatory.\n"
                  "next");
    EXPECT_EQ(SCREEN.CELLS[4][1].FG, NORMAL_TEXT);
    // Rows 5 to 10 hold the three note rows, the two axis lines and the generic line, all in help
    // colour; the text written afterwards is back in normal colour.
    for (int row = 5; row <= 10; row++) EXPECT_EQ(SCREEN.CELLS[row][1].FG, HELP_TEXT_COLOUR) << row;
    EXPECT_EQ(SCREEN.CELLS[11][1].FG, NORMAL_TEXT);
}

}  // namespace
