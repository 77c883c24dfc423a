/*
 * Tests DIAGRAM_DIALOGUE, the questions that fill a DIAGRAM_REQUEST: normal or residual diagram,
 * the x variable, the y variable and whether to include predicted values. Each test loads three
 * variables, queues answers with MEMORY_KEYS and runs the dialogue under RUN_PROGRAM_PIECE,
 * expecting code -1. It then checks the request, the X_VALUES and Y_VALUES copies, the screen text
 * and the beeps.
 */
#include <gtest/gtest.h>

#include "diagrams/diagram_dialogue.h"
#include "diagrams/diagram_fixture.h"

namespace {

// Three variables; the model explains Y by X (X at 1, Y at 2).
void THREE_VARIABLES() {
    // The model has one explaining variable, so only MODEL_VARS[1] and MODEL_VARS[2] are set.
    LOAD_DIAGRAM_DATA({"X", "Y", "Z"}, {{1, 2, 3}, {10, 20, 30}, {7, 8, 9}});
    (*WORK.MODEL_VARS)[1] = 1;
    (*WORK.MODEL_VARS)[2] = 2;
}

void RUN_DIALOGUE(bool graphics, int explCount, DIAGRAM_REQUEST& request) {
    // The graphics flag and the count of explaining variables go straight to the dialogue; the
    // regression line case shows they decide REGRESSION_LINE.
    int code = RUN_PROGRAM_PIECE([&] {
        DIAGRAM_DIALOGUE(graphics, NVARS, explCount, *WORK.VAR_NAMES, *WORK.OBS_MATRIX, *WORK.MODEL_VARS,
                         request);
    });
    ASSERT_EQ(code, -1) << SCREEN_TEXT();
}

bool SCREEN_HAS(const TEXT& text) { return SCREEN_TEXT().find(text) != TEXT::npos; }

int COUNT_ON_SCREEN(const TEXT& text) {
    TEXT all = SCREEN_TEXT();
    int n = 0;
    // The search goes on from at + 1, so overlapping matches are counted too.
    for (std::size_t at = all.find(text); at != TEXT::npos; at = all.find(text, at + 1)) n++;
    return n;
}

}  // namespace

TEST(DiagramDialogue, NormalDiagramCopiesBothRows) {
    THREE_VARIABLES();
    // The answers are: normal diagram, Z across, Y up, and include predicted values.
    MEMORY_KEYS("n\rZ\rY\ry\r");
    DIAGRAM_REQUEST request;
    RUN_DIALOGUE(false, 1, request);
    EXPECT_EQ(request.X_VAR, 3);
    EXPECT_EQ(request.Y_VAR, 2);
    EXPECT_FALSE(request.RESIDUAL);
    EXPECT_TRUE(request.INCLUDE);
    EXPECT_FALSE(request.REGRESSION_LINE);
    // The dialogue copies the chosen rows of the observation matrix, Z into X_VALUES and Y into
    // Y_VALUES.
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ((*WORK.X_VALUES)[i], (*WORK.OBS_MATRIX)[3][i]);
        EXPECT_EQ((*WORK.Y_VALUES)[i], (*WORK.OBS_MATRIX)[2][i]);
    }
    EXPECT_TRUE(SCREEN_HAS("SELECT: DRAW RESIDUALS (N = NORMAL DIAGRAM) (N,y)? n"));
    EXPECT_TRUE(SCREEN_HAS("X-AXIS? Z"));
    EXPECT_TRUE(SCREEN_HAS("Y-AXIS? Y"));
    EXPECT_TRUE(SCREEN_HAS("INCLUDE PREDICTED VALUES (N,y)? y"));
}

TEST(DiagramDialogue, ResidualDiagramAsksNoYVariableAndNoPredictedValues) {
    THREE_VARIABLES();
    (*WORK.Y_VALUES)[1] = 123;
    MEMORY_KEYS("y\rX\r");
    DIAGRAM_REQUEST request;
    RUN_DIALOGUE(true, 1, request);
    EXPECT_TRUE(request.RESIDUAL);
    EXPECT_EQ(request.X_VAR, 1);
    EXPECT_EQ(request.Y_VAR, 0);
    EXPECT_FALSE(request.INCLUDE);
    EXPECT_FALSE(request.REGRESSION_LINE);
    EXPECT_FALSE(SCREEN_HAS("Y-AXIS?"));
    EXPECT_FALSE(SCREEN_HAS("INCLUDE PREDICTED VALUES"));
    EXPECT_EQ((*WORK.Y_VALUES)[1], 123) << "the y copy is left alone";
    // An empty queue shows the dialogue read exactly two answers.
    EXPECT_TRUE(KEY_QUEUE_EMPTY());
}

TEST(DiagramDialogue, NAndEndAndHelpAskTheAxisQuestionAgain) {
    THREE_VARIABLES();
    // "N" and "end" are not variable names, and each is rejected with a beep. "?" shows the help
    // and asks again without a beep, so the X question appears four times.
    MEMORY_KEYS("n\rN\rend\r?\rX\rY\rn\r");
    DIAGRAM_REQUEST request;
    RUN_DIALOGUE(false, 1, request);
    EXPECT_EQ(request.X_VAR, 1);
    EXPECT_EQ(request.Y_VAR, 2);
    TEXT all = SCREEN_TEXT();
    std::size_t n = all.find("VARIABLE N NOT FOUND"), end = all.find("VARIABLE END NOT FOUND"),
                y = all.find("Y-AXIS?");
    ASSERT_NE(n, TEXT::npos);
    ASSERT_NE(end, TEXT::npos);
    EXPECT_LT(n, end);
    EXPECT_LT(end, y);
    EXPECT_EQ(COUNT_ON_SCREEN("X-AXIS?"), 4);
    EXPECT_TRUE(SCREEN_HAS("Give the name of the variable for the horizontal axis."));
    EXPECT_EQ(SCREEN.BEEPS, 2);
}

TEST(DiagramDialogue, SameVariableOnBothAxesAsksOnlyTheYQuestionAgain) {
    THREE_VARIABLES();
    // The second Y for the vertical axis repeats the horizontal choice. Only that question is
    // asked again, and Z is taken.
    MEMORY_KEYS("n\rY\rY\rZ\rn\r");
    DIAGRAM_REQUEST request;
    RUN_DIALOGUE(false, 1, request);
    EXPECT_EQ(request.X_VAR, 2);
    EXPECT_EQ(request.Y_VAR, 3);
    EXPECT_TRUE(SCREEN_HAS("DUPLICATE NAME Y"));
    EXPECT_EQ(COUNT_ON_SCREEN("X-AXIS?"), 1);
    EXPECT_EQ(COUNT_ON_SCREEN("Y-AXIS?"), 2);
    EXPECT_EQ(SCREEN.BEEPS, 1);
}

TEST(DiagramDialogue, RegressionLineOnlyForTheModelsOwnPairInGraphics) {
    struct CASE {
        const char* WHAT;
        bool GRAPHICS;
        int EXPL_COUNT;
        const char* KEYS;
        bool LINE;
    };
    // Only the first case meets every condition: graphics, one explaining variable, predicted
    // values included, the explaining variable across and the dependent one up.
    const CASE cases[] = {
        {"dependent against the single explaining variable", true, 1, "n\rX\rY\ry\r", true},
        {"character diagram", false, 1, "n\rX\rY\ry\r", false},
        {"predicted values not shown", true, 1, "n\rX\rY\rn\r", false},
        {"two explaining variables", true, 2, "n\rX\rY\ry\r", false},
        {"axes exchanged", true, 1, "n\rY\rX\ry\r", false},
        {"a variable outside the model", true, 1, "n\rZ\rY\ry\r", false},
    };
    for (const CASE& c : cases) {
        // The data and model are loaded again for each case, so no case sees the copies or the
        // request left by the one before.
        THREE_VARIABLES();
        MEMORY_KEYS(c.KEYS);
        DIAGRAM_REQUEST request;
        RUN_DIALOGUE(c.GRAPHICS, c.EXPL_COUNT, request);
        EXPECT_EQ(request.REGRESSION_LINE, c.LINE) << c.WHAT;
    }
}
