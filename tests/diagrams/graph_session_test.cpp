// A graphics diagram from the user's side: the questions, the start-up
// lines and stops, the wait for a key and the text screen afterwards.
#include <gtest/gtest.h>

#include "diagrams/diagram_fixture.h"
#include "diagrams/graph_diagram.h"
#include "diagrams/graph_startup.h"
#include "dialogue/screen.h"
#include "platform/graph.h"
#include "platform/text.h"
#include "program/frame.h"

namespace {

// What the screen showed when the program waited for the key that ends a diagram.
struct AT_THE_WAIT {
    // Set by the first dry run of the queue. It lets the feeder tell that first call from later
    // ones.
    bool WAITED = false;
    bool GRAPHICS = false;
    // The text screen is snapshotted before "q" is queued, so it is what lay under the picture
    // during the wait.
    TEXT TEXT_CELLS;  // the text screen underneath, as SCREEN_TEXT gives it
    // The screen height in pixel rows, which shows whether the CGA mode was used.
    int LINES = 0;
};

// The queue runs dry once, at the wait for the key that ends the display,
// and that key is then typed. The scripted answers end with a key typed
// while the diagram is drawn, which the flush before the wait drops (a
// flush of an empty queue would take the scripted key itself).
void TYPE_KEY_AT_THE_WAIT(AT_THE_WAIT& seen) {
    // The callback runs when the key queue is empty. The first call records the screen and
    // supplies "q"; every later call supplies nothing and returns false.
    MEMORY_KEY_FEEDER([&seen] {
        if (seen.WAITED) return false;
        seen.WAITED = true;
        seen.GRAPHICS = SCREEN.GRAPHICS;
        seen.TEXT_CELLS = SCREEN_TEXT();
        seen.LINES = GET_MAX_Y() + 1;
        MEMORY_KEYS("q");
        return true;
    });
}

// X is 1 to 4 and Y is 2, 5, 5, 9. The predictions 2.3 to 8.6 step by 2.1, the coefficient set in
// GRAPH_DIAGRAM_RUN.
void MODEL_DATA() {
    LOAD_DIAGRAM_DATA({"X", "Y"}, {{1, 2, 3, 4}, {2, 5, 5, 9}});
    (*WORK.MODEL_VARS)[1] = 1;
    (*WORK.MODEL_VARS)[2] = 2;
    *WORK.PREDICTED_VALUES = OBS_VECTOR({2.3L, 4.4L, 6.5L, 8.6L});
    // The frame is started after the data is loaded, so it is on screen when the run begins.
    START_FRAME();
}

// One diagram as the main flow runs it: the frame comes back after a picture.
int GRAPH_DIAGRAM_RUN(bool& useCga) {
    // The tests read -1 as the piece returning normally, and 0 or 1 as the program ending with
    // that code.
    return RUN_PROGRAM_PIECE([&] {
        REGRESSION model = ONE_VARIABLE_MODEL();
        model.COEFFS[1] = 2.1L;
        // FRAME_AFTER_GRAPHICS runs only when GRAPH_DIAGRAMS returns true. When nothing is drawn,
        // the text screen is left as it is.
        if (GRAPH_DIAGRAMS(NVARS, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, model, useCga)) FRAME_AFTER_GRAPHICS();
    });
}

bool HAS(const TEXT& all, const TEXT& part) { return all.find(part) != TEXT::npos; }

// Every test that uses this flag clears it before adding NOTE_END as an end handler.
bool END_HANDLER_RAN = false;
void NOTE_END() { END_HANDLER_RAN = true; }

}  // namespace

TEST(GraphSession, KeyTypedWhileDrawingIsDroppedAndTheFrameComesBackEmpty) {
    MODEL_DATA();
    SET_GRAPHICS_HARDWARE(VGA);
    CON_WRITELN("some earlier text");
    // The last "z" is typed while the diagram is being drawn.
    MEMORY_KEYS("n\rX\rY\ry\r\rz");
    AT_THE_WAIT seen;
    TYPE_KEY_AT_THE_WAIT(seen);
    bool useCga = true;
    ASSERT_EQ(GRAPH_DIAGRAM_RUN(useCga), -1) << SCREEN_TEXT();

    EXPECT_TRUE(seen.WAITED) << "the early key must not end the display";
    EXPECT_TRUE(seen.GRAPHICS);
    // The start-up lines were written to the text screen that stays under the picture.
    EXPECT_TRUE(HAS(seen.TEXT_CELLS,
                    "Sorry: Your PC lacks suitable graphics facilities\n"
                    "Graphics hardware detected as VGA\n"
                    "Try enter to continue, and, failing that, try CTRL C"));
    EXPECT_FALSE(SCREEN.GRAPHICS);
    // The "q" was consumed by the wait, so no later question receives it.
    EXPECT_TRUE(KEY_QUEUE_EMPTY()) << "the key that ended the display reaches no question";
    // After the picture, the frame is rebuilt: three header rows, an empty window on rows 4 to 24
    // with the cursor at its top left, and the status line on row 25.
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "KIRVANEL: multiple regression, Ver 1.9");
    EXPECT_EQ(SCREEN_ROW_TEXT(2), "    23-Dec-90");
    EXPECT_EQ(SCREEN_ROW_TEXT(3), TEXT(80, '-'));
    EXPECT_EQ(SCREEN_ROW_TEXT(25), TRIM_RIGHT(STATUS_TEXT_LINE));
    EXPECT_EQ(SCREEN.CELLS[25][1].BG, STATUS_BACK);
    for (int row = 4; row <= 24; row++) EXPECT_EQ(SCREEN_ROW_TEXT(row), "") << "row " << row;
    EXPECT_EQ(SCREEN.ROW, 4);
    EXPECT_EQ(SCREEN.COL, 1);
    EXPECT_EQ(SCREEN.WIN_TOP, 4);
    EXPECT_EQ(SCREEN.WIN_BOTTOM, 24);
    // The picture that was shown.
    bool prompt = false;
    // Any text mark holding 'P' is taken as the prompt having been drawn.
    for (const GRAPH_TEXT_MARK& m : GRAPH_FRAME.MARKS) prompt = prompt || m.CH == 'P';
    EXPECT_TRUE(prompt) << "PRESS ANY KEY TO RETURN TO TEXT MODE";
    // VGA hardware with the CGA answer still gives 200 lines.
    EXPECT_EQ(seen.LINES, 200);
}

TEST(GraphSession, CgaAnswerIsTheDefaultOfTheNextDiagram) {
    struct STEP {
        const char* ANSWER;  // to "USE CGA GRAPHICS"
        const char* PROMPT;  // as offered
        bool USE_CGA_AFTER;
        int LINES;
    };
    // The capital letter in the prompt shows the current useCga, which each step carries over to
    // the next. A bare Enter keeps it, "n" selects the 480-line VGA mode, and "y" selects the
    // 200-line CGA mode.
    const STEP steps[] = {
        {"\r", "USE CGA GRAPHICS (n,Y)?\n", true, 200},
        {"n\r", "USE CGA GRAPHICS (n,Y)? n", false, 480},
        {"\r", "USE CGA GRAPHICS (N,y)?\n", false, 480},
        {"y\r", "USE CGA GRAPHICS (N,y)? y", true, 200},
    };
    MODEL_DATA();
    SET_GRAPHICS_HARDWARE(VGA);
    bool useCga = true;
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.PROMPT);
        // Four answers come first, then this step's answer to the CGA question, then the key typed
        // during drawing.
        MEMORY_KEYS(TEXT("n\rX\rY\rn\r") + s.ANSWER + "z");
        AT_THE_WAIT seen;
        TYPE_KEY_AT_THE_WAIT(seen);
        ASSERT_EQ(GRAPH_DIAGRAM_RUN(useCga), -1) << SCREEN_TEXT();
        // The prompts answered with Enter end in a newline, because nothing typed follows the
        // question on its line.
        EXPECT_TRUE(HAS(seen.TEXT_CELLS, s.PROMPT)) << seen.TEXT_CELLS;
        EXPECT_EQ(useCga, s.USE_CGA_AFTER);
        EXPECT_EQ(seen.LINES, s.LINES);
    }
}

TEST(GraphSession, EndOfTheKeyInputAtTheWaitEndsTheProgramInOrder) {
    MODEL_DATA();
    SET_GRAPHICS_HARDWARE(VGA);
    END_HANDLER_RAN = false;
    ADD_END_HANDLER(NOTE_END);
    // No feeder is set, so the key input ends at the wait. The program then ends with code 0 after
    // running its end handlers.
    MEMORY_KEYS("n\rX\rY\rn\r\r");
    bool useCga = true;
    EXPECT_EQ(GRAPH_DIAGRAM_RUN(useCga), 0);
    EXPECT_TRUE(END_HANDLER_RAN);
}

TEST(GraphSession, NothingToDrawAsksNoGraphicsQuestion) {
    MODEL_DATA();
    SET_GRAPHICS_HARDWARE(VGA);
    // Every observation but 2 is excluded, and observation 2 has its y cell missing, so none can
    // be drawn.
    for (int i = 1; i <= NOBS; i++) (*WORK.EXCLUDED_OBS)[i] = i != 2;
    (*WORK.MISSING_FLAGS)[2][2] = true;
    MEMORY_KEYS("n\rX\rY\rn\r");
    bool useCga = true;
    ASSERT_EQ(GRAPH_DIAGRAM_RUN(useCga), -1);
    EXPECT_TRUE(HAS(SCREEN_TEXT(), "NO OBSERVATIONS TO DRAW"));
    EXPECT_FALSE(HAS(SCREEN_TEXT(), "USE CGA GRAPHICS"));
    // A frame width of 0 shows graphics was never opened.
    EXPECT_EQ(GRAPH_FRAME.WIDTH, 0) << "graphics never started";
}

TEST(GraphStartup, HardwareLinePerDetectionCode) {
    struct CASE {
        int CODE;
        const char* LINE;
    };
    const CASE cases[] = {
        {GR_NOT_DETECTED, "Graphics hardware detected as NO GRAPHICS"},
        {CGA, "Graphics hardware detected as CGA"},
        {MCGA, "Graphics hardware detected as MCGA"},
        {EGA, "Graphics hardware detected as EGA"},
        {EGA64, "Graphics hardware detected as EGA64"},
        {EGA_MONO, "Graphics hardware detected as EGAMono"},
        {IBM8514, "Graphics hardware detected as IBM8514"},
        {HERC_MONO, "Graphics hardware detected as HercMono"},
        {ATT400, "Graphics hardware detected as ATT400"},
        {VGA, "Graphics hardware detected as VGA"},
        {PC3270, "Graphics hardware detected as PC3270"},
        {-1, "Unknown graphics driver or graphics hardware detection error"},
        {0, "Unknown graphics driver or graphics hardware detection error"},
        {11, "Unknown graphics driver or graphics hardware detection error"},
    };
    for (const CASE& c : cases) {
        // Each case is reset so that row 1 holds only this case's line.
        RESET_TEST_STATE();
        SET_GRAPHICS_HARDWARE(c.CODE);
        SHOW_GRAPHICS_HARDWARE();
        EXPECT_EQ(SCREEN_ROW_TEXT(1), c.LINE) << c.CODE;
    }
}

TEST(GraphStartup, CgaRequestedWhateverTheHardwareOtherwiseAutodetection) {
    struct CASE {
        int HARDWARE;
        bool USE_CGA;
        int WIDTH, HEIGHT;
    };
    const CASE cases[] = {
        {VGA, true, 640, 200},  {VGA, false, 640, 480}, {EGA, true, 640, 200},
        {EGA, false, 640, 350}, {CGA, false, 640, 200},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        SET_GRAPHICS_HARDWARE(c.HARDWARE);
        REGISTER_DRIVERS();
        int result = -99;
        // Running inside RUN_PROGRAM_PIECE turns a program stop into a code other than -1 instead
        // of ending the test binary.
        ASSERT_EQ(RUN_PROGRAM_PIECE([&] { OPEN_GRAPHICS(c.USE_CGA, result); }), -1);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(SCREEN.GRAPHICS);
        EXPECT_EQ(GET_MAX_X() + 1, c.WIDTH);
        EXPECT_EQ(GET_MAX_Y() + 1, c.HEIGHT);
        // Each case closes graphics so the next opening starts from the text screen.
        CLOSE_GRAPHICS();
        EXPECT_FALSE(SCREEN.GRAPHICS);
        EXPECT_FALSE(GRAPHICS_ACTIVE());
    }
}

TEST(GraphStartup, NoGraphicsHardwareEndsTheProgramAfterTheBellLine) {
    // The memory front end, like the teletype, has no graphics hardware.
    for (bool useCga : {true, false}) {
        RESET_TEST_STATE();
        END_HANDLER_RAN = false;
        ADD_END_HANDLER(NOTE_END);
        // The Enter answers the "Try enter" line. The program then reports the init error and ends
        // with code 0.
        MEMORY_KEYS("\r");
        int result = 0;
        int code = RUN_PROGRAM_PIECE([&] { START_GRAPHICS(useCga, result); });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(END_HANDLER_RAN) << "the report channel is closed at the end";
        EXPECT_EQ(SCREEN_ROW_TEXT(2), "Sorry: Your PC lacks suitable graphics facilities");
        EXPECT_EQ(SCREEN_ROW_TEXT(3), "Graphics hardware detected as NO GRAPHICS");
        EXPECT_EQ(SCREEN_ROW_TEXT(4), "Try enter to continue, and, failing that, try CTRL C");
        EXPECT_EQ(SCREEN_ROW_TEXT(5), "Graphics init error: " + GRAPH_ERROR_MSG(GR_NOT_DETECTED));
        // The single beep comes with the failure lines.
        EXPECT_EQ(SCREEN.BEEPS, 1);
        EXPECT_FALSE(SCREEN.GRAPHICS);
    }
}

TEST(GraphStartup, FailedDriverRegistrationEndsWithExitCodeOne) {
    RESET_TEST_STATE();
    END_HANDLER_RAN = false;
    ADD_END_HANDLER(NOTE_END);
    SET_DRIVER_REGISTRATION_FAILS(true);
    // A failed driver registration ends the program with code 1, after writing the CGA driver's
    // error line and running the end handlers.
    int code = RUN_PROGRAM_PIECE([] { REGISTER_DRIVERS(); });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(END_HANDLER_RAN);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "CGA: " + GRAPH_ERROR_MSG(GR_INVALID_DRIVER));
}
