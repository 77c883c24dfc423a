// The question for the explaining variables: the names typed, the names not
// in the data, the dependent variable among them, and the variable numbers
// that the model receives.
#include "input/explaining.h"

#include <gtest/gtest.h>

#include "support/input_fixture.h"

namespace {

// One sequence of answers: the lines typed one after the other, of which only the last is
// accepted, and the number of beeps over the whole question.
struct CASE {
    const char* what;
    std::vector<std::string> typed;
    std::vector<int> vars;           // the model variables found, in the order typed
    std::vector<std::string> lines;  // the screen lines between the first prompt and the accepted one
    int beeps;
};

}  // namespace

TEST(ExplainingVariables, NamesAreAskedUntilTheyFitTheModel) {
    const CASE cases[] = {
        {"in order", {"x1 x2"}, {1, 2}, {}, 0},
        {"another order", {"X4,X1"}, {4, 1}, {}, 0},
        {"one", {"x2"}, {2}, {}, 0},
        {"not a variable", {"X1 Z X9", "X1"}, {1}, {"VARIABLE Z NOT FOUND", "NAME THE EXPLAINING"}, 1},
        {"the dependent one",
         {"X1 Y", "X1 X4"},
         {1, 4},
         {"VARIABLE Y IS THE DEPENDENT VARIABLE", "NAME THE EXPLAINING"},
         1},
        {"reserved", {"END", "X2"}, {2}, {"Name END is reserved"}, 1},
        {"duplicate", {"X1 X1", "X1"}, {1}, {"DUPLICATE NAME X1"}, 1},
        {"no letter", {"1", "X1"}, {1}, {"VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"}, 1},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        NAME_LIST names;
        // The data names are numbered 1 to 4. Y is number 3, the value the call below passes as
        // its second argument, and the case that types Y expects it to be refused as the dependent
        // variable.
        const char* data[] = {"X1", "X2", "Y", "X4"};
        for (int i = 1; i <= 4; i++) names[i] = data[i - 1];
        TYPE_LINES(c.typed);
        // The count and the model numbers start at values the question never gives, so every
        // checked position shows a write.
        int m = -5;
        INT_VARS model;
        for (int i = 1; i <= MAX_VARS; i++) model[i] = 99;
        ASK_EXPLAINING_VARS(4, 3, names, m, model);
        ASSERT_EQ(m, static_cast<int>(c.vars.size())) << c.what;
        for (int k = 1; k <= m; k++) EXPECT_EQ(model[k], c.vars[k - 1]) << c.what << " position " << k;
        // Model positions from the count up to the number of data variables are set to -1.
        for (int k = m + 1; k <= 4; k++) EXPECT_EQ(model[k], -1) << c.what << " position " << k;
        for (int k = 1; k <= m; k++) EXPECT_EQ((*WORK.EXPL_NAMES)[k], names[c.vars[k - 1]]) << c.what;
        EXPECT_EQ(SCREEN.BEEPS, c.beeps) << c.what;
        // The screen shows the header, then each answer after its prompt, and the messages of a
        // rejected answer come between it and the next prompt. A missing name and the dependent
        // one repeat the header in their messages; a reserved or duplicate name does not.
        std::string expected = "NAME THE EXPLAINING";
        for (std::size_t t = 0; t < c.typed.size(); t++) {
            expected += "\nVARIABLES> " + c.typed[t];
            if (t + 1 < c.typed.size())
                for (const std::string& line : c.lines) expected += "\n" + line;
        }
        EXPECT_EQ(SHOWN(), expected) << c.what;
    }
}

TEST(ExplainingVariables, OnlyTheFirstMissingNameIsReported) {
    RESET_TEST_STATE();
    NAME_LIST names;
    names[1] = "A";
    names[2] = "B";
    TYPE_LINES({"P Q", "A"});
    int m = 0;
    INT_VARS model;
    // Two data variables with B as the dependent one. P and Q are both missing, yet only the first
    // is named before the question is asked again, and "A" is then accepted.
    ASK_EXPLAINING_VARS(2, 2, names, m, model);
    EXPECT_EQ(m, 1);
    EXPECT_TRUE(SCREEN_HAS("VARIABLE P NOT FOUND"));
    EXPECT_FALSE(SCREEN_HAS("VARIABLE Q NOT FOUND"));
}
