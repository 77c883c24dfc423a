// The catalogue of help texts, word for word as the program shows them.
// The literals are UTF-8; the box characters become code page 437 when a
// text is handed out.
#include "dialogue/help.h"

#include <cstddef>

#include "platform/cp437.h"

namespace {

// Only the width on screen must match across the three rows for the corners to meet: ═ and ║ take
// several bytes each in UTF-8 but one character after CP437, so the middle row's byte count
// differs from the other two.
const char* const START_NOTE_BOX[] = {
    "╔═══════════════════════════════════════════╗",
    "║ Enter ? for information on any item below ║",
    "╚═══════════════════════════════════════════╝",
};

// Answers "?" at the question whether input comes from a file. The three-blank indent sets the
// sample lines apart from the prose, and the sample repeats the one in HELP_NAMES_IN_FILE_LINES,
// so a change to the described file format belongs in both texts.
const char* const HELP_INPUT_FROM_FILE_LINES[] = {
    "Input can be given from the keyboard, or can be read from a file.",
    "If you answer N(o), input is taken from the keyboard, else you will be asked",
    "for the name of the input file. (If you want to give the data from a file you",
    "must, of course, first prepare the file e.g. using some editor.)",
    "The file should be e.g. in the following format:",
    "   !Exclamation marks can be used for comments",
    "   X1 X2 X3           !variable names",
    "   3.56 6.32 -1.73    !observations",
    "   5.12 -4.21 9.18",
    "   14.2 5.11 0.31",
    "   END                !optional",
    "A first-line comment preceded by double exclamation marks !! will be used as a",
    "header for each page, if output is directed to a file.",
    "If you just press enter at a No/Yes question (n,Y), the upper-case option will",
    "be selected.",
};

// Like HELP_OUTPUT_FILE_NAME_LINES, it offers CursorUp to recall the name given by the
// program-call option; its closing line on editing keys is repeated word for word in the
// names-row, observation-row and output-name texts.
const char* const HELP_INPUT_FILE_NAME_LINES[] = {
    "Give the name of the file where you have your data.",
    "If you have used the /iInputFileName option in the program call, just press",
    "CursorUp key to invoke InputFileName",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc",
};

// Answers "?" at the question whether the file already holds the variable names; it repeats the
// sample of HELP_INPUT_FROM_FILE_LINES before explaining the two answers.
const char* const HELP_NAMES_IN_FILE_LINES[] = {
    "The default format of the data in a file is",
    "   X1 X2 X3           !variable names",
    "   3.56 6.32 -1.73    !observations",
    "   5.12 -4.21 9.18",
    "   14.2 5.11 0.31",
    "   END                !optional",
    "The variable names (and the END) can be omitted, but then the variable names",
    "must be given from the keyboard. If you answer Y(es) to this question, then",
    "the variable names must already be in the data file. Notice that the number",
    "of the variable names and the number of values in each observation must agree.",
    "Also notice that giving the variable names from the keyboad when the file",
    "already includes the variable names will result in an error.",
};

// A single line; COPY_LINES deduces N as 1 from this array, so the vector handed out holds exactly
// one element.
const char* const HELP_ECHO_INPUT_LINES[] = {
    "Echoes the contents of the input file on the screen.",
};

const char* const HELP_NAMES_ROW_LINES[] = {
    "Give the variable names separated by blanks or commas, e.g.",
    "   X1 X2 X3",
    "   or",
    "   X1,X2,X3",
    "It is possible to continue a line by ending it with ampersand (&), e.g.",
    "   X1 X2 &",
    "   X3",
    "Star * and backslash \\ can be used as alternative continuation marks.",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc",
};

// "To start the analysis " is 22 characters, so the │ of the middle row stands in column 23, and
// the ┌ and └ of the rows above and below must be padded to that same column; rewording the prefix
// means re-padding both rows.
const char* const HELP_OBSERVATION_ROW_LINES[] = {
    "Give the observation, separate its items by blanks or commas, e.g.",
    "   7.12 -8.45 4.55",
    "   or",
    "   7.12,-8.45,4.55",
    "It is possible to continue a line by ending it with ampersand (&), e.g.",
    "   7.12 -8.45 &",
    "   4.55",
    "Star * and backslash \\ can be used as alternative continuation marks.",
    "The number of the items on a line must agree with the number of the variables.",
    "A missing value can be coded by a hash (#).",
    "                      ┌───────────┐",
    "To start the analysis │ write END │ after entering your last observation.",
    "                      └───────────┘",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc",
};

// CON and PRN are device names the operating system reserves; the text only explains them and
// decides nothing about how the answer is opened.
const char* const HELP_OUTPUT_FILE_NAME_LINES[] = {
    "Output can be directed to the screen or to a file.",
    "To direct the output to a file, write the name of the file.",
    "If you have used the /oOutputFileName option in the program call, just press",
    "CursorUp key to invoke OutputFileName",
    "To direct the output to the screen, just press enter, or use CON as the output",
    "file name.",
    "You can also direct the output directly to a printer by giving PRN as the file",
    "name, but then your printer must have been configured correctly. For details",
    "see your MS-DOS and printer manuals.",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc",
};

// Y and N here name the two answers; the capital letter in the prompt suffix, not this text, shows
// which one Enter selects.
const char* const HELP_FORMFEED_LINES[] = {
    "Here you select whether you want to start each page of the output with a",
    "formfeed (answer Y) or with four blank lines (answer N).",
};

// The 0 to 20 range and the zero default are only words here; the bounds the margin question
// checks come from its caller, so a change to them needs this text changed by hand.
const char* const HELP_LEFT_MARGIN_LINES[] = {
    "You have chosen to direct the output to the printer, and you now have the",
    "choice of the left margin, i.e. the number of blanks preceeding each line of",
    "output. The range is from 0 to 20 blanks. If you just press enter, the default",
    "zero, that is no margin, will be selected.",
};

const char* const HELP_PRINT_OBSERVATIONS_LINES[] = {
    "Writes the variable names and the observations to the output device (screen or",
    "file). Notice that if the output device is a file, the observations will not be",
    "echoed on the screen.",
};

const char* const HELP_CORRELATIONS_LINES[] = {
    "Writes the correlation matrix for all the variables to the output device",
    "(screen or file). Notice that if the output device is a file, the resultant",
    "correlation matrix will not be echoed on the screen.",
};

// Boxed like the observation row: "To exit multiple regression analysis " is 37 characters, so │,
// ┌ and └ all belong in column 38.
const char* const HELP_DEPENDENT_VARIABLE_LINES[] = {
    "The multiple regression analysis estimates the coefficients of",
    "   Y = a + b(1)X(1) + ... + b(M)X(M).",
    "Give the name of the dependent variable (corresponding to Y).",
    "                                     ┌──────────┐",
    "To exit multiple regression analysis │ type END │",
    "                                     └──────────┘",
};

const char* const HELP_RESIDUALS_LINES[] = {
    "Writes the observed value, the predicted value, and the residual for the",
    "dependent variable, observation by observation. They are written to the output",
    "device (screen or file). Notice that if the output device is a file, the",
    "results will not be echoed on the screen.",
};

// Paired with HELP_HIGH_RES_DIAGRAMS_LINES; both end by announcing the choice between residuals
// and plain scatter diagrams that follows.
const char* const HELP_LOW_RES_DIAGRAMS_LINES[] = {
    "Draws low-resolution scatter diagrams on the output device (screen or file).",
    "The low-resolution diagrams are written rather than drawn with the ascii",
    "character set. Thus the low-resolution diagrams can be treated (e.g. edited or",
    "printed) like any other ascii text.",
    "Notice that if the output device is a file, the scatter diagram will not be",
    "echoed on the screen.",
    "You will shortly be given the choice between drawing residuals and drawing",
    "normal scatter diagrams.",
};

const char* const HELP_HIGH_RES_DIAGRAMS_LINES[] = {
    "Draws high-resolution scatter diagrams on the screen. You must have a CGA",
    "(or compatible) graphics facility in your PC to utilize the graphics. The",
    "program will check it out for you, and thus avoid a crash if you don't have",
    "it.",
    "Notice that unlike the low-resolution diagrams the high-resolution diagrams",
    "cannot be written to a file, nor printed by KIRVANEL.",
    "You will shortly be given the choice between drawing residuals and drawing",
    "customary scatter diagrams.",
};

const char* const HELP_USE_CGA_LINES[] = {
    "You have to choose your graphics driver. If you choose Y, CGA hi-resolution",
    "graphics will be attempted. Depending on your facilities and configuration,",
    "this may succeed or fail. If you choose N, the program will attempt to",
    "autodetect your graphics facilities and will act accordingly. If it is",
    "possible, you should opt to the CGA graphics driver, since the program has",
    "been written on a CGA system.",
    "Notice, that depending on your graphics facilities and configuration,",
    "attempting unsuitable graphics may blank the screen. It may even cause a",
    "a crash, and you shall have re-boot your PC.",
};

const char* const HELP_X_AXIS_LINES[] = {
    "Give the name of the variable for the horizontal axis. (Usually an explaining",
    "variable.)",
};

const char* const HELP_Y_AXIS_LINES[] = {
    "Give the name of the variable for the vertical axis. (Usually the dependent",
    "variable.)",
};

const char* const HELP_PREDICTED_VALUES_LINES[] = {
    "The observations are denoted by x in the scatter diagram. If predicted values",
    "values are included, they will be denoted by o in the scatter diagram.",
};

// Taking the array by reference lets N be deduced, so adding or removing a line in any table above
// needs no count kept by hand.
template <std::size_t N>
void COPY_LINES(const char* const (&source)[N], std::vector<TEXT>& lines) {
    // Clearing first makes the result exactly this text even when the caller reuses a vector that
    // still holds an earlier one.
    lines.clear();
    // Each literal passes through CP437, turning the UTF-8 box characters into single code-page
    // characters before they reach the screen.
    for (const char* line : source) lines.push_back(CP437(line));
}

}  // namespace

// Every enumerator of HELP_TEXT has its own case and returns, so the vector holds that text's
// lines in order, one element per screen line.
void HELP_LINES(HELP_TEXT which, std::vector<TEXT>& lines) {
    switch (which) {
        case HELP_INPUT_FROM_FILE:
            COPY_LINES(HELP_INPUT_FROM_FILE_LINES, lines);
            return;
        case HELP_INPUT_FILE_NAME:
            COPY_LINES(HELP_INPUT_FILE_NAME_LINES, lines);
            return;
        case HELP_NAMES_IN_FILE:
            COPY_LINES(HELP_NAMES_IN_FILE_LINES, lines);
            return;
        case HELP_ECHO_INPUT:
            COPY_LINES(HELP_ECHO_INPUT_LINES, lines);
            return;
        case HELP_NAMES_ROW:
            COPY_LINES(HELP_NAMES_ROW_LINES, lines);
            return;
        case HELP_OBSERVATION_ROW:
            COPY_LINES(HELP_OBSERVATION_ROW_LINES, lines);
            return;
        case HELP_OUTPUT_FILE_NAME:
            COPY_LINES(HELP_OUTPUT_FILE_NAME_LINES, lines);
            return;
        case HELP_FORMFEED:
            COPY_LINES(HELP_FORMFEED_LINES, lines);
            return;
        case HELP_LEFT_MARGIN:
            COPY_LINES(HELP_LEFT_MARGIN_LINES, lines);
            return;
        case HELP_PRINT_OBSERVATIONS:
            COPY_LINES(HELP_PRINT_OBSERVATIONS_LINES, lines);
            return;
        case HELP_CORRELATIONS:
            COPY_LINES(HELP_CORRELATIONS_LINES, lines);
            return;
        case HELP_DEPENDENT_VARIABLE:
            COPY_LINES(HELP_DEPENDENT_VARIABLE_LINES, lines);
            return;
        case HELP_RESIDUALS:
            COPY_LINES(HELP_RESIDUALS_LINES, lines);
            return;
        case HELP_LOW_RES_DIAGRAMS:
            COPY_LINES(HELP_LOW_RES_DIAGRAMS_LINES, lines);
            return;
        case HELP_HIGH_RES_DIAGRAMS:
            COPY_LINES(HELP_HIGH_RES_DIAGRAMS_LINES, lines);
            return;
        case HELP_USE_CGA:
            COPY_LINES(HELP_USE_CGA_LINES, lines);
            return;
        case HELP_X_AXIS:
            COPY_LINES(HELP_X_AXIS_LINES, lines);
            return;
        case HELP_Y_AXIS:
            COPY_LINES(HELP_Y_AXIS_LINES, lines);
            return;
        case HELP_PREDICTED_VALUES:
            COPY_LINES(HELP_PREDICTED_VALUES_LINES, lines);
            return;
    }
    // Reached only by a value outside the enumerators, such as HELP_TEXT_COUNT cast to HELP_TEXT;
    // the result is then empty rather than stale.
    lines.clear();
}

// The boxed note goes through the same conversion, so its three rows arrive with single-character
// box corners and edges.
void START_NOTE_LINES(std::vector<TEXT>& lines) { COPY_LINES(START_NOTE_BOX, lines); }
