// The data input file: opened only on a readable regular file, closed by
// every end of the program, and closed again without harm.
#include "input/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "input/rows.h"
#include "support/input_fixture.h"

namespace {

// Each test starts from a reset state in its own temporary folder, and the data file is closed
// after every test, so a file left open by a failed assertion cannot reach the next test.
class InputFile : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    void SetUp() override { RESET_TEST_STATE(); }
    void TearDown() override { CLOSE_DATA_FILE(); }
};

}  // namespace

TEST_F(InputFile, OnlyAReadableFileOpens) {
    FOLDER.WRITE("DATA.DAT", "X\n");
    ASSERT_EQ(mkdir((FOLDER.PATH + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((FOLDER.PATH + "/pipe").c_str(), 0644), 0);
    struct CASE {
        const char* name;
        bool ok;
    } cases[] = {{"data.dat", true},     {"Data.Dat", true}, {"folder", false},      {"pipe", false},
                 {"missing.dat", false}, {"prn", false},     {"d:\\data.dat", false}};
    for (const CASE& c : cases) {
        // The flag starts at the opposite of the expected result, so each case shows that the open
        // writes it, on failure as well as on success.
        bool ok = !c.ok;
        OPEN_DATA_FILE(FOLDER.DOS_NAME(c.name), ok);  // a pipe without a writer must not block
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(DATA_FILE_OPEN(), c.ok) << c.name;
        // A failed open reads as already at the end, so a caller that reads until the end reads
        // nothing; a file that did open, holding "X", is not at its end.
        EXPECT_EQ(DATA_FILE_AT_END(), !c.ok) << c.name;
        CLOSE_DATA_FILE();
        CLOSE_DATA_FILE();  // a second close does nothing
        EXPECT_FALSE(DATA_FILE_OPEN());
    }
}

TEST_F(InputFile, LinesUntilTheEnd) {
    // The first line ends in CR LF and the second in LF alone; both come back without their end
    // marks, and the third line is 300 characters long.
    FOLDER.WRITE("a.dat", "one\r\ntwo\n" + std::string(300, 'x') + "\n");
    bool ok = false;
    OPEN_DATA_FILE(FOLDER.DOS_NAME("a.dat"), ok);
    ASSERT_TRUE(ok);
    TEXT line;
    READ_DATA_FILE_LINE(line);
    EXPECT_EQ(line, "one");
    READ_DATA_FILE_LINE(line);
    EXPECT_EQ(line, "two");
    READ_DATA_FILE_LINE(line);
    EXPECT_EQ(line, std::string(255, 'x'));  // the rest of a long line is passed over
    // The 45 characters beyond the 255 kept are dropped together with their line end, so nothing
    // is left to read.
    EXPECT_TRUE(DATA_FILE_AT_END());
    READ_DATA_FILE_LINE(line);
    // Reading past the end gives an empty line, not the last line again.
    EXPECT_EQ(line, "");
}

TEST_F(InputFile, AnotherOpenClosesTheFirstFile) {
    FOLDER.WRITE("a.dat", "A\n");
    FOLDER.WRITE("b.dat", "B\n");
    bool ok = false;
    OPEN_DATA_FILE(FOLDER.DOS_NAME("a.dat"), ok);
    // The first file is never closed by hand; the line read, "B", shows that the second open took
    // its place.
    OPEN_DATA_FILE(FOLDER.DOS_NAME("b.dat"), ok);
    TEXT line;
    READ_DATA_FILE_LINE(line);
    EXPECT_EQ(line, "B");
}

TEST_F(InputFile, EveryEndOfTheProgramClosesIt) {
    FOLDER.WRITE("a.dat", "A\n");
    struct CASE {
        const char* what;
        std::function<void()> end;
    } cases[] = {
        {"program end", [] { PROGRAM_END(0); }},
        {"end of the key input", [] { END_OF_INPUT(); }},
        {"program failure",
         [] {
             INPUT_FROM_FILE = true;
             PROGRAM_FAILURE();
         }},
    };
    for (const CASE& c : cases) {
        // Every case ends the program, so the state is reset and the file opened again before each
        // one.
        RESET_TEST_STATE();
        bool ok = false;
        OPEN_DATA_FILE(FOLDER.DOS_NAME("a.dat"), ok);
        ASSERT_TRUE(DATA_FILE_OPEN());
        EXPECT_EQ(RUN_PROGRAM_PIECE(c.end), 0) << c.what;
        EXPECT_FALSE(DATA_FILE_OPEN()) << c.what;
    }
}
