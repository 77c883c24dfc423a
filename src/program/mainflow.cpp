// The main flow: start-up, then analyses one after another (data, output
// choice, whole-data sections, the regression loop, closing the report),
// and the exit with the date, time and elapsed-time line.
#include "program/mainflow.h"

#include <unistd.h>
#include <cstdio>
#include <string>

#include "diagrams/char_diagram.h"
#include "diagrams/graph_diagram.h"
#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "dialogue/help.h"
#include "dialogue/lines.h"
#include "dialogue/questions.h"
#include "dialogue/screen.h"
#include "dialogue/variables.h"
#include "input/datafile.h"
#include "input/explaining.h"
#include "input/rows.h"
#include "input/settings.h"
#include "input/source.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/halt.h"
#include "platform/text.h"
#include "program/frame.h"
#include "program/memory.h"
#include "program/startup.h"
#include "report/format.h"
#include "report/listing.h"
#include "report/output.h"
#include "report/pagination.h"
#include "report/report.h"
#include "report/settings.h"
#include "statistics/correlation_report.h"
#include "statistics/datastore.h"
#include "statistics/durbin_watson.h"
#include "statistics/estimation.h"
#include "statistics/moments.h"
#include "statistics/regression.h"
#include "statistics/regression_report.h"
#include "statistics/residuals.h"
#include "statistics/store.h"

namespace {

// The states of RUN_ANALYSES. STEP_AGAIN asks whether to start over, with No as the default.
enum FLOW_STEP { STEP_DATA, STEP_OUTPUT, STEP_AGAIN, STEP_EXIT };

// State of one regression.
int DEP_VAR = 0;
// Set by ASK_EXPLAINING_VARS; the dependent variable goes into MODEL_VARS one slot beyond it.
int EXPL_COUNT = 0;
// The observations not marked excluded for the current model variables.
int COMPLETE_COUNT = 0;
// Reset for each regression and read afterwards by RESIDUALS_AND_DIAGRAMS and its diagrams.
REGRESSION MODEL;  // the regression being reported

// The answer to "USE CGA GRAPHICS", the default of the next diagram.
bool USE_CGA = true;

void WRITE_STDOUT(const std::string& text) {
    // Flushes at once, so the text is out before main returns.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Steps A4 and A5: the information screen and the usage text, then the end.
void SHOW_INFORMATION() {
    // Gathers all three texts into one string and writes it in a single call.
    std::string out;
    INFO_SCREEN(out);
    out += "\n";
    USAGE_TEXT(out);
    out += "\n";
    LONG_OPTIONS_TEXT(out);
    out += "\n";
    WRITE_STDOUT(out);
}

// Steps A6 to A11.
void START_SCREEN_AND_STORE() {
    START_FRONT_END();
    // Installs the end-of-input handler before the frame is drawn and any question is asked.
    SET_END_OF_INPUT_HANDLER(END_AS_CONFIRMED_ABORT);
    START_FRAME();
    LAST_ANSWER.clear();
    // May end the program with "OUT OF MEMORY" before any dialogue begins.
    ALLOCATE_STORE();
    INPUT_FROM_FILE = true;
    ECHO_INPUT = false;
    NAMES_IN_FILE = true;
    USE_CGA = true;
    SHOW_START_NOTE();
}

bool AGAIN(const TEXT& question, char defaultChar) {
    // The answer starts from the default character, Y meaning yes.
    bool yes = defaultChar == 'Y';
    ASK_YN_SIMPLE(question, defaultChar, yes);
    return yes;
}

// Steps B1 to B12: the data source, the names and the observations.
FLOW_STEP READ_DATA() {
    bool ok = false;
    SELECT_INPUT(INPUT_FROM_FILE, INPUT_NAME, ok);
    // When the source selection fails, the question goes back to the data step with Yes as the
    // default, instead of the general restart question.
    if (!ok) return AGAIN("AGAIN (from beginning)", 'Y') ? STEP_DATA : STEP_EXIT;
    if (INPUT_FROM_FILE) {
        OPEN_DATA_FILE(INPUT_NAME, ok);
        if (!ok) {
            BEEP();
            CON_WRITELN("FILE " + INPUT_NAME + " CANNOT BE READ");
            return STEP_AGAIN;
        }
        ASK_YN_WITH_HELP("VARIABLE NAMES ALREADY IN INPUT FILE", NAMES_IN_FILE, HELP_NAMES_IN_FILE);
    }
    bool failed = false;
    // Names are typed on the keyboard when the file has none; this comes before the echo question,
    // which concerns only the file reading.
    if (INPUT_FROM_FILE && !NAMES_IN_FILE) {
        CON_WRITELN("You have chosen to give the variable names from the keyboard");
        READ_VAR_NAMES(false, false, NVARS, *WORK.VAR_NAMES, PAGE_TITLE, failed);
    }
    if (INPUT_FROM_FILE) ASK_YN_WITH_HELP("ECHO INPUT ON SCREEN", ECHO_INPUT, HELP_ECHO_INPUT);
    // Otherwise the names come from the chosen source, a file or the keyboard, after the echo
    // question.
    if (!INPUT_FROM_FILE || NAMES_IN_FILE)
        READ_VAR_NAMES(INPUT_FROM_FILE, ECHO_INPUT, NVARS, *WORK.VAR_NAMES, PAGE_TITLE, failed);
    // The variable count is checked only when the names were read without failure.
    if (!failed) CHECK_VARIABLE_COUNT(NVARS, ok);
    if (failed || !ok) {
        CLOSE_DATA_FILE();
        return STEP_AGAIN;
    }
    if (INPUT_FROM_FILE) {
        CON_WRITE("Wait");
        // The dots of the progress follow "Wait"; echoed rows stand on lines of their own.
        if (ECHO_INPUT) CON_WRITELN();
    } else {
        CON_WRITELN("After the last observation write END");
    }
    // Fills the observation matrix and the missing flags and sets NOBS for every later step.
    READ_OBSERVATIONS(INPUT_FROM_FILE, ECHO_INPUT, NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS,
                      failed);
    if (INPUT_FROM_FILE) {
        CLOSE_DATA_FILE();
        CON_NEW_LINE();  // unless a message of the reading has ended it
    }
    return failed ? STEP_AGAIN : STEP_OUTPUT;
}

void ASK_SECTION(const TEXT& question, HELP_TEXT help, bool& answer) {
    // The answer is reset to false with N as the default, because callers reuse one variable
    // across several questions and an earlier yes must not carry over.
    answer = false;
    ASK_YN_DEFAULT_WITH_HELP(question, 'N', answer, help);
}

// Steps D2 and D3.
void WHOLE_DATA_SECTIONS() {
    bool yes = false;
    ASK_SECTION("PRINT OBSERVATIONS", HELP_PRINT_OBSERVATIONS, yes);
    if (yes) {
        LIST_OBSERVATIONS(OUTPUT_TO_FILE, PAGE_TITLE, RUN_STAMP, NVARS, NOBS, *WORK.VAR_NAMES,
                          *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS, LISTING_LAYOUT.WIDTH,
                          LISTING_LAYOUT.DECIMALS);
        WRITTEN_NOTICE(OUTPUT_TO_FILE, "OBSERVATIONS");
    }
    ASK_SECTION("PRINT PEARSON'S CORRELATION MATRIX", HELP_CORRELATIONS, yes);
    if (yes) {
        // The correlation matrix uses every variable, and the excluded observations are marked
        // from the missing flags of all of them.
        SELECT_ALL_VARS(NVARS, *WORK.MODEL_VARS);
        MARK_EXCLUDED_OBS(NVARS, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
        CORRELATION_REPORT(OUTPUT_TO_FILE, PAGE_TITLE, NVARS, NOBS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX,
                           *WORK.EXCLUDED_OBS, LISTING_LAYOUT.WIDTH, LISTING_LAYOUT.DECIMALS);
        WRITTEN_NOTICE(OUTPUT_TO_FILE, "PEARSON'S CORRELATION MATRIX");
    }
}

// Steps E1 to E3: false when the user typed END.
bool ASK_DEPENDENT_VARIABLE() {
    TEXT_COLOR(LIST_TEXT);
    LIST_VARIABLES(NVARS, *WORK.VAR_NAMES);
    SET_FRAME_COLOURS();
    CON_WRITELN("Multiple regression analysis; To exit the program type END");
    for (;;) {
        bool help = false;
        // DEP_VAR comes back as a variable number, as -1 for an unknown name, or as -2 for END.
        // Help and an unknown name ask again.
        ASK_VARIABLE("NAME DEPENDENT VARIABLE? ", NVARS, *WORK.VAR_NAMES, DEP_VAR, help);
        if (help) {
            SHOW_HELP(HELP_DEPENDENT_VARIABLE);
        } else if (DEP_VAR == -1) {
            BEEP();
            CON_WRITELN("VARIABLE N NOT FOUND");
        } else {
            return DEP_VAR != -2;
        }
    }
}

// Steps E6 and E7.
void ESTIMATE_AND_REPORT() {
    // Clears every field of the previous regression before the counts of this one are set.
    MODEL = REGRESSION{};
    MODEL.EXPL_COUNT = EXPL_COUNT;
    MODEL.COMPLETE_COUNT = COMPLETE_COUNT;
    MODEL.OBS_COUNT = NOBS;
    ESTIMATE_REGRESSION(MODEL);
    PRINT_REGRESSION(OUTPUT_TO_FILE, PAGE_TITLE, *WORK.VAR_NAMES, MODEL, ESTIMATE_LAYOUT);
    // Reads the residuals and the residual sum of squares left by the estimate, skipping the
    // excluded observations.
    PRINT_DURBIN_WATSON(NOBS, *WORK.RESIDUALS, MODEL.STATS.RESIDUAL_SS, *WORK.EXCLUDED_OBS,
                        ESTIMATE_LAYOUT.WIDTH, ESTIMATE_LAYOUT.DECIMALS);
    WRITTEN_NOTICE(OUTPUT_TO_FILE, "REGRESSION ESTIMATES");
}

// Steps E8 to E10.
void RESIDUALS_AND_DIAGRAMS() {
    bool yes = false;
    ASK_SECTION("PRINT THE RESIDUALS", HELP_RESIDUALS, yes);
    if (yes) {
        PRINT_RESIDUALS(MODEL, *WORK.EXCLUDED_OBS, *WORK.OBS_MATRIX, *WORK.PREDICTED_VALUES, *WORK.RESIDUALS,
                        ESTIMATE_LAYOUT);
        WRITTEN_NOTICE(OUTPUT_TO_FILE, "RESIDUALS");
    }
    // Each yes draws another set of diagrams; the question repeats until No.
    for (;;) {
        ASK_SECTION("DRAW LOW-RESOLUTION SCATTER DIAGRAMS", HELP_LOW_RES_DIAGRAMS, yes);
        if (!yes) break;
        CHAR_DIAGRAMS(PAGE_TITLE, NVARS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, MODEL);
    }
    for (;;) {
        ASK_SECTION("DRAW HIGH-RESOLUTION SCATTER DIAGRAMS ON THE SCREEN", HELP_HIGH_RES_DIAGRAMS, yes);
        if (!yes) break;
        // The key that ended the picture is dropped with the keyboard buffer.
        if (GRAPH_DIAGRAMS(NVARS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, MODEL, USE_CGA)) FRAME_AFTER_GRAPHICS();
    }
}

// Step E: regressions until the user types END.
void REGRESSION_LOOP() {
    // Runs until ASK_DEPENDENT_VARIABLE reports END.
    while (ASK_DEPENDENT_VARIABLE()) {
        ASK_EXPLAINING_VARS(NVARS, DEP_VAR, *WORK.VAR_NAMES, EXPL_COUNT, *WORK.MODEL_VARS);
        (*WORK.MODEL_VARS)[EXPL_COUNT + 1] = DEP_VAR;
        MARK_EXCLUDED_OBS(EXPL_COUNT + 1, NOBS, *WORK.MISSING_FLAGS, *WORK.MODEL_VARS, *WORK.EXCLUDED_OBS);
        COMPLETE_COUNT = COUNT_COMPLETE_OBS(NOBS, *WORK.EXCLUDED_OBS);
        bool ok = false;
        CHECK_DEGREES_OF_FREEDOM(COMPLETE_COUNT, EXPL_COUNT, ok);
        // Too few complete observations for the number of explaining variables returns to the
        // dependent-variable question without estimating.
        if (!ok) continue;
        ESTIMATE_AND_REPORT();
        RESIDUALS_AND_DIAGRAMS();
    }
}

// Step F.
void CLOSE_THE_REPORT() {
    if (OUTPUT_TO_FILE) {
        // The closing "READY" line goes only to a report file.
        MARGIN();
        WRITE_REPORT("READY");
        END_REPORT_LINE();
        CHECK_REPORT();
    }
    bool ok = true;
    CLOSE_REPORT(ok);
    if (!ok) {
        BEEP();
        CON_WRITELN("FAILED TO CLOSE " + OUTPUT_NAME + " PROPERLY");
        CON_WRITELN(CLOSE_FAILURE_LINE());
        // A report that cannot be closed ends the program here, with exit code 0.
        PROGRAM_END(0);
    }
    if (OUTPUT_TO_FILE) FILE_READY_NOTICE(OUTPUT_NAME);
}

// Steps C to F: the output choice and the report of one data set.
FLOW_STEP ANALYSE() {
    bool ok = false;
    // Repeats the output choice until it succeeds; declining to try again exits the program.
    do {
        OUTPUT_CHOICE(INPUT_FROM_FILE, OUTPUT_TO_FILE, OUTPUT_NAME, LEFT_MARGIN, FORMFEED_PAGES, ok);
        if (!ok && !AGAIN("AGAIN (from output choice)", 'Y')) return STEP_EXIT;
    } while (!ok);
    OPEN_REPORT(OUTPUT_TO_FILE, OUTPUT_NAME, ok);
    if (!ok) {
        CON_WRITELN("ACCESS TO " + OUTPUT_NAME + " DENIED BY MS-DOS");
        BEEP();
        return STEP_AGAIN;
    }
    // Stamped once per report, when the report opens, and used by the observation listing.
    RUN_STAMP = DATE_TEXT() + " " + TIME_TEXT();
    // Without complete observations the sections and regressions are skipped, but the report is
    // still closed.
    CHECK_COMPLETE_OBS(NOBS, NVARS, *WORK.MISSING_FLAGS, ok);
    if (ok) {
        WHOLE_DATA_SECTIONS();
        REGRESSION_LOOP();
    }
    CLOSE_THE_REPORT();
    return STEP_AGAIN;
}

// Step H.
void EXIT_PROGRAM() {
    RELEASE_STORE();
    SHOW_CLOSING_LINE();
    // Leaving RUN_ANALYSES rests on this call, since its loop has no way out.
    PROGRAM_END(0);
}

}  // namespace

void RUN_ANALYSES() {
    FLOW_STEP step = STEP_DATA;
    for (;;) {
        switch (step) {
            case STEP_DATA:
                step = READ_DATA();
                break;
            case STEP_OUTPUT:
                step = ANALYSE();
                break;
            case STEP_AGAIN:
                // Clears the screen before the next data set is asked for.
                if (AGAIN("AGAIN (from the beginning of the program)", 'N')) {
                    CLR_SCR();
                    step = STEP_DATA;
                } else {
                    step = STEP_EXIT;
                }
                break;
            case STEP_EXIT:
                EXIT_PROGRAM();
        }
    }
}

int KIRVANEL_MAIN(int argc, char** argv) {
    // Taken first, so the elapsed time at exit covers the whole run.
    START_TIME = CLOCK_SECONDS();
    bool help = false;
    bool version = false;
    bool ok = true;
    std::string out;
    // Skips the program name. On a bad switch, out holds the message, written with a bell only
    // when stdout is a terminal.
    PARSE_SWITCHES(argc - 1, argv + 1, help, version, COLUMNS_PER_ROW, INPUT_RECALL, OUTPUT_RECALL, out, ok);
    if (!ok) {
        if (isatty(STDOUT_FILENO)) out += "\a";
        WRITE_STDOUT(out);
        return 0;
    }
    // A lone "?" as the first argument also asks for help. Help is checked before the version.
    if (argc > 1 && TEXT(argv[1]) == "?") help = true;
    if (help) {
        SHOW_INFORMATION();
        return 0;
    }
    if (version) {
        VERSION_REPLY(out);
        WRITE_STDOUT(out);
        return 0;
    }
    START_SCREEN_AND_STORE();
    RUN_ANALYSES();
    return 0;
}
