// The examples gallery: every data set of examples/ has an answers file that
// runs one full analysis in batch mode, as a user runs it from the folder
// above examples/ (`kirvanel < examples/sample.answers`). The transcript and
// the report are compared byte for byte with examples/expected/ (clock texts
// masked); KIRVANEL_UPDATE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/session_runner.h"

namespace {

const std::filesystem::path EXAMPLES = std::filesystem::path(KIRVANEL_SOURCE_DIR) / "examples";

// The names (without extension) of the files of examples/ with an extension.
std::vector<std::string> EXAMPLE_NAMES(const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void EXPECT_AS_IN_GALLERY(const std::string& file, const std::string& actual) {
    std::filesystem::path path = EXAMPLES / "expected" / file;
    if (std::getenv("KIRVANEL_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(path.parent_path());
        WRITE_FILE(path.string(), actual);
        return;
    }
    EXPECT_EQ(actual, READ_FILE(path.string())) << "expected file examples/expected/" << file;
}

}  // namespace

TEST(ExamplesGallery, EveryDataSetHasAnAnswersFile) {
    std::vector<std::string> data = EXAMPLE_NAMES(".dat");
    EXPECT_FALSE(data.empty());
    EXPECT_EQ(EXAMPLE_NAMES(".answers"), data);
}

// Each answers file names its report NAME.lst in the folder it runs from; a
// fixed folder keeps the report's heading (the data file's full name) the
// same on every run.
TEST(ExamplesGallery, EachAnswersFileRunsOneAnalysisToItsExpectedReport) {
    const std::string dir = "/tmp/kirvanel-examples";
    for (const std::string& name : EXAMPLE_NAMES(".answers")) {
        SCOPED_TRACE(name);
        REMOVE_TREE(dir);
        MAKE_DIRS(dir);
        std::filesystem::copy(EXAMPLES, dir + "/examples", std::filesystem::copy_options::recursive);
        std::string answers = READ_FILE((EXAMPLES / (name + ".answers")).string());
        SESSION_RESULT result = RUN_SESSION({}, answers, dir);
        EXPECT_EQ(result.EXIT_CODE, 0);
        std::string transcript = MASK_CLOCK(result.TRANSCRIPT);
        // The analysis ran to its end: the report closed and no new start.
        EXPECT_NE(transcript.find(" READY, SIZE "), std::string::npos);
        EXPECT_NE(transcript.find("AGAIN (from the beginning of the program) (N,y)? n\n"), std::string::npos);
        EXPECT_AS_IN_GALLERY(name + ".transcript", transcript);
        EXPECT_AS_IN_GALLERY(name + ".lst", MASK_CLOCK(READ_FILE(dir + "/" + name + ".lst")));
    }
    REMOVE_TREE(dir);
}
