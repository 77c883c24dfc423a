// Whole runs of the analyses fed random keys: plausible answers mixed with
// noise (control codes, extended keys with any scan code, Ctrl-C, very long
// lines). Whatever is typed, a run ends through the program's own end with
// code 0 once the keys run out.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "robustness/hostile_run.h"

namespace {

// Answers that lead somewhere: names of the example data sets and their
// variables, yes and no, END, help, numbers for the margin and the diagrams.
const char* const PLAUSIBLE[] = {
    "y",
    "n",
    "",
    "",
    "",
    "Y",
    "N",
    "X1",
    "X2",
    "X1 X2",
    "x2 x1",
    "Y X1",
    "END",
    "end",
    "?",
    "sample.dat",
    "rainfall.dat",
    "RAINFALL.DAT",
    "missing.dat",
    "out.txt",
    "OUT.TXT",
    "RAIN",
    "TEMP",
    "YIELD",
    "MONTH",
    "RAIN TEMP",
    "TEMP RAIN MONTH",
    "YIELD RAIN",
    "20",
    "0",
    "5",
    "99",
    "-1",
    "1e9",
    "A B",
    "1 2",
    "3 4",
    "*.dat",
    "*.*",
    "c:",
    "con",
    "nul",
    "sub\\x.txt",
    "y y",
    "X1 X1",
    "RAIN RAIN",
};

std::string NOISE(std::mt19937& rng) {
    std::string keys;
    switch (rng() % 7) {
        case 0: {  // printable characters
            int n = static_cast<int>(rng() % 20);
            for (int i = 0; i < n; i++) keys += static_cast<char>(32 + rng() % 95);
            break;
        }
        case 1: {  // control codes, Del and 255
            int n = static_cast<int>(rng() % 6) + 1;
            for (int i = 0; i < n; i++) {
                unsigned code = static_cast<unsigned>(rng() % 34);
                keys += static_cast<char>(code == 32 ? 127u : code == 33 ? 255u : code);
            }
            break;
        }
        case 2: {  // extended keys with any scan code
            int n = static_cast<int>(rng() % 4) + 1;
            for (int i = 0; i < n; i++) keys += EXT(static_cast<int>(rng() % 256));
            break;
        }
        case 3:  // Ctrl-C, then whatever
            keys += '\x03';
            keys += PLAUSIBLE[rng() % std::size(PLAUSIBLE)];
            if (rng() % 2) keys += '\r';
            break;
        case 4:  // a very long line
            keys.assign(200 + rng() % 3000, static_cast<char>(33 + rng() % 94));
            keys += '\r';
            break;
        case 5: {  // any byte at all
            int n = static_cast<int>(rng() % 10) + 1;
            for (int i = 0; i < n; i++) keys += static_cast<char>(rng() % 256);
            break;
        }
        default:  // Esc, BackSpace and editing keys around an answer
            keys += '\x1b';
            keys += PLAUSIBLE[rng() % std::size(PLAUSIBLE)];
            keys += EXT(KEY_HOME) + EXT(KEY_DELETE) + '\b' + EXT(KEY_UP) + EXT(KEY_END);
            keys += '\r';
            break;
    }
    return keys;
}

// An answer that fits the question on the cursor's row, so that runs go deep.
std::string FITTING_ANSWER(std::mt19937& rng) {
    struct FIT {
        const char* QUESTION;
        std::vector<const char*> ANSWERS;
    };
    static const FIT fits[] = {
        {"INPUT FROM FILE", {"y", ""}},
        {"INPUT FILE NAME", {"sample.dat", "rainfall.dat", "RAINFALL.DAT"}},
        {"VARIABLE NAMES ALREADY", {""}},
        {"ECHO INPUT", {"n", "y", ""}},
        {"OUTPUT FILE NAME", {"out.txt", "", "OUT.TXT"}},
        {"NAME DEPENDENT VARIABLE", {"Y", "YIELD", "X1", "RAIN", "Y", "YIELD", "END"}},
        {"NAME EXPLANATORY", {"X1 X2", "X2", "RAIN TEMP", "MONTH RAIN TEMP", "TEMP", "X1"}},
        {"X-AXIS", {"X1", "RAIN", "X2", "TEMP"}},
        {"Y-AXIS", {"Y", "YIELD", "X1", "RAIN"}},
        {"AGAIN", {"y", "y", "y", "n"}},
        {"(N,y)", {"y", "y", "n", ""}},
        {"(n,Y)", {"y", "", "n"}},
    };
    TEXT prompt = SCREEN_ROW_TEXT(SCREEN.ROW);
    for (const FIT& fit : fits)
        if (prompt.find(fit.QUESTION) != std::string::npos)
            return std::string(fit.ANSWERS[rng() % fit.ANSWERS.size()]) + "\r";
    return std::string(PLAUSIBLE[rng() % std::size(PLAUSIBLE)]) + "\r";
}

// One batch: mostly an answer that fits, sometimes any answer, sometimes noise.
std::string NEXT_BATCH(std::mt19937& rng) {
    unsigned pick = static_cast<unsigned>(rng() % 10);
    if (pick < 6) return FITTING_ANSWER(rng);
    if (pick < 8) return std::string(PLAUSIBLE[rng() % std::size(PLAUSIBLE)]) + "\r";
    return NOISE(rng);
}

}  // namespace

TEST_F(HostileRun, RandomKeysAlwaysEndTheProgramInOrder) {
    int regressions = 0, diagrams = 0;
    for (unsigned seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RESET_RUN();
        std::remove((FOLDER.PATH + "/out.txt").c_str());
        SET_GRAPHICS_HARDWARE(seed % 3 == 0 ? VGA : seed % 3 == 1 ? CGA : GR_NOT_DETECTED);
        auto rng = std::make_shared<std::mt19937>(seed);
        auto left = std::make_shared<int>(150 + static_cast<int>(seed % 5) * 50);
        int code = RUN_WITH("random keys, seed " + std::to_string(seed), [rng, left](std::string& batch) {
            if ((*left)-- <= 0) return false;
            batch = NEXT_BATCH(*rng);
            return true;
        });
        EXPECT_EQ(code, 0);
        CHECK_SCREEN_NUMBERS();
        CHECK_REPORT(READ_FILE(FOLDER.PATH + "/out.txt"), 20);  // any margin up to 20
        if (SHOWN_ROW_STARTING("PRINT THE RESIDUALS")) regressions++;
        if (SHOWN_ROW_STARTING("X-AXIS?")) diagrams++;
    }
    // The mix of answers must lead the runs deep, or they test little.
    EXPECT_GE(regressions, 10);
    EXPECT_GE(diagrams, 3);
    std::printf("runs with a regression: %d, with a diagram: %d\n", regressions, diagrams);
}
