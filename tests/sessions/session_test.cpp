// Whole-program sessions: the real binary driven by answers on standard
// input, its transcript and its report files compared byte for byte with
// golden files (clock texts masked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/capacity_data.h"
#include "support/session_runner.h"

namespace {

struct SESSION_CASE {
    const char* NAME;  // golden files NAME.transcript and NAME.<report>
    std::vector<std::string> ARGS;
    std::vector<std::string> DATA_FILES;  // copied from examples/
    const char* INPUT;
    int EXIT_CODE;
    std::vector<std::string> REPORTS;  // report files the session writes
};

const std::string EXAMPLES = std::string(KIRVANEL_SOURCE_DIR) + "/examples/";

// Each case runs in a directory of a fixed name, so that the paths that the
// transcript and the report show are the same on every run.
void RUN_CASE(const SESSION_CASE& c) {
    SCOPED_TRACE(c.NAME);
    std::string dir = "/tmp/kirvanel-sessions/" + std::string(c.NAME);
    REMOVE_TREE(dir);
    MAKE_DIRS(dir);
    for (const std::string& file : c.DATA_FILES) {
        // The capacity data set is generated, as the batch benchmark makes it.
        WRITE_FILE(dir + "/" + file,
                   file == "capacity.dat" ? CAPACITY_DATA_SET() : READ_FILE(EXAMPLES + file));
    }
    SESSION_RESULT result = RUN_SESSION(c.ARGS, c.INPUT, dir);
    EXPECT_EQ(result.EXIT_CODE, c.EXIT_CODE);
    EXPECT_GOLDEN(std::string(c.NAME) + ".transcript", MASK_CLOCK(result.TRANSCRIPT));
    for (const std::string& report : c.REPORTS)
        EXPECT_GOLDEN(std::string(c.NAME) + "." + report, MASK_CLOCK(READ_FILE(dir + "/" + report)));
    REMOVE_TREE(dir);
}

}  // namespace

TEST(Sessions, InformationScreenAndSwitchMessages) {
    const SESSION_CASE cases[] = {
        {"info_question_mark", {"?"}, {}, "", 0, {}},
        {"info_help_switch", {"/h", "/c4"}, {}, "", 0, {}},
        {"switch_range", {"/c16"}, {}, "", 0, {}},
        {"switch_invalid", {"/cx"}, {}, "", 0, {}},
        {"switch_unknown_before_help", {"/x", "?"}, {}, "", 0, {}},
        {"info_long_help", {"--help", "--version", "/c4"}, {}, "", 0, {}},
        {"version_line", {"--version", "/ia.dat", "data.dat"}, {}, "", 0, {}},
        {"switch_range_before_version", {"--version", "/c0"}, {}, "", 0, {}},
    };
    for (const SESSION_CASE& c : cases) RUN_CASE(c);
}

TEST(Sessions, SampleDataToAReportFile) {
    // Defaults accepted, report to a file, every section, END, no new analysis.
    RUN_CASE({"sample_report",
              {"/iexamples\\sample.dat"},
              {"sample.dat"},
              "y\nsample.dat\n\n\nreport.txt\n\n\ny\ny\ny\nx1 x2\ny\nn\nn\nEND\nn\n",
              0,
              {"report.txt"}});
}

TEST(Sessions, CapacityBatchAnalysisOfTheBenchmark) {
    // 400 observations of 25 variables: listing, correlations, the regression
    // on 24 variables and the residuals, the run the benchmark measures.
    const std::string answers = CAPACITY_ANSWERS();
    RUN_CASE({"capacity_batch", {}, {"capacity.dat"}, answers.c_str(), 0, {"report.txt"}});
}

TEST(Sessions, MarginFormFeedsAndSeveralRegressions) {
    RUN_CASE({"margin_formfeed",
              {"/c4"},
              {"sample.dat"},
              "\nsample.dat\n\n\nout.lst\ny\n20\ny\ny\nY\nX1\nn\nn\nn\nY\nX2 "
              "X1\nn\nn\nn\nX1\nX2\nn\nn\nn\nEND\nn\n",
              0,
              {"out.lst"}});
}

TEST(Sessions, TypedDataOnTheScreen) {
    // Keyboard data: no output question, the report on the screen.
    RUN_CASE({"typed_data",
              {},
              {},
              "n\nA B\n1 2\n2 4.5\n3 5\n4 8.2\nEND\ny\ny\nA\nB\ny\ny\nn\nB\nA\nn\nn\nEND\nn\n",
              0,
              {}});
}

TEST(Sessions, CharacterDiagramsInTheReport) {
    RUN_CASE({"char_diagrams",
              {},
              {"sample.dat"},
              "\nsample.dat\n\n\ndiag.txt\n\n\nn\nn\nY\nX1\nn\ny\nn\nX1\nY\ny\ny\ny\nX1\nn\nn\nEND\nn\n",
              0,
              {"diag.txt"}});
}

TEST(Sessions, EndOfInputActsAsAConfirmedAbortAndKeepsTheReport) {
    // The answers stop in the middle of the regression loop: the report holds
    // every section written so far, and the program ends with exit code 0.
    RUN_CASE({"abort_keeps_report",
              {},
              {"sample.dat"},
              "\nsample.dat\n\n\npart.txt\n\n\ny\nn\nY\nX1 X2\n",
              0,
              {"part.txt"}});
}

TEST(Sessions, RefusalsAndAgainQuestions) {
    // A missing file with the directory offer declined, the output name
    // refused in several ways, then the input file's own name.
    RUN_CASE({"refusals",
              {},
              {"sample.dat"},
              "\nnothere.dat\nn\ny\n\nsample.dat\n\n\nmy report|1.txt\nreports\\\ncom1\ny\nsample.dat\nn\n",
              0,
              {}});
}

TEST(Sessions, AFullDeviceEndsWithTheIoError) {
    RUN_CASE({"device_full", {}, {"sample.dat"}, "\nsample.dat\n\n\nc:\\dev\\full\ny\n\ny\n", 0, {}});
}

TEST(Sessions, GraphicsWithoutAGraphicsScreen) {
    // The teletype has no graphics hardware: the start-up lines, the bell line
    // of the failed initialisation, and the end with exit code 0, the report
    // closed in order.
    RUN_CASE({"graphics_teletype",
              {},
              {"sample.dat"},
              "\nsample.dat\n\n\ng.txt\n\n\nn\nn\nY\nX1\nn\nn\ny\nn\nX1\nY\ny\n\n",
              0,
              {"g.txt"}});
}

TEST(Sessions, EchoOfTheDataFileAfterWait) {
    // The echoed rows of a file with a title, comments and continuation
    // lines, each behind its prompt on a line of its own.
    RUN_CASE({"echo_file", {}, {"regions.dat"}, "\nregions.dat\n\ny\n\n", 0, {}});
}
