// Names and observations read into the data store, from a data file and
// typed at the keyboard: every message of the checks, the capacity, the
// progress dots, and files that are not what a data file should be.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "input/datafile.h"
#include "input/rows.h"
#include "support/input_fixture.h"

namespace {

// The screen lines just above the cursor (the last lines written).
TEXT LINES_ABOVE_CURSOR(int k) { return SCREEN_TEXT(SCREEN.ROW - k, SCREEN.ROW - 1); }

// Result of one READ_DATA call; the count and the title are copied from the globals so that the
// checks see what this reading produced.
struct DATA_READ {
    bool NAMES_FAILED = false;
    bool OBS_FAILED = false;
    int COUNT = 0;
    int OBS = 0;
    TEXT TITLE;
};

// Every test starts from RESET_TEST_STATE, and TearDown closes the data file after each test,
// including one that failed halfway.
class ReadData : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    void SetUp() override { RESET_TEST_STATE(); }
    void TearDown() override { CLOSE_DATA_FILE(); }

    // Writes the content into the temporary folder and opens it the way the program does. As a
    // gtest fatal assertion inside a helper, a failed open only returns from OPEN, so the test
    // itself goes on.
    void OPEN(const std::string& content, const std::string& name = "data.dat") {
        FOLDER.WRITE(name, content);
        // Error messages print INPUT_NAME, so expected texts are built from the same value.
        INPUT_NAME = FOLDER.DOS_NAME(name);
        bool ok = false;
        OPEN_DATA_FILE(INPUT_NAME, ok);
        ASSERT_TRUE(ok);
    }
};

// Names, then (when they were read) the observations, into the store.
DATA_READ READ_DATA(bool namesFromFile, bool obsFromFile, bool echo) {
    DATA_READ r;
    // NOBS is zeroed first, so a reading that stops at the names leaves zero observations in the
    // store.
    NOBS = 0;
    // The names are echoed only when they come from the file; typed names are already on the
    // screen.
    READ_VAR_NAMES(namesFromFile, namesFromFile && echo, NVARS, *WORK.VAR_NAMES, PAGE_TITLE, r.NAMES_FAILED);
    r.COUNT = NVARS;
    r.TITLE = PAGE_TITLE;
    // After a names failure no observations are read, so OBS stays 0 and OBS_FAILED stays false;
    // the message tests rely on exactly one of the two flags being set.
    if (r.NAMES_FAILED) return r;
    READ_OBSERVATIONS(obsFromFile, echo, NVARS, NOBS, *WORK.OBS_MATRIX, *WORK.MISSING_FLAGS, r.OBS_FAILED);
    r.OBS = NOBS;
    return r;
}

// The whole data store as a text, to compare two readings.
std::string STORE_TEXT() {
    // Layout: counts and the bracketed title, then the names, then one line per observation. The
    // default stream precision of six significant digits applies, so 3.14159265 prints as 3.14159
    // and the readings are compared at that precision.
    std::ostringstream out;
    out << NVARS << " " << NOBS << " [" << PAGE_TITLE << "]\n";
    for (int i = 1; i <= NVARS; i++) out << (*WORK.VAR_NAMES)[i] << " ";
    out << "\n";
    for (int j = 1; j <= NOBS; j++) {
        for (int i = 1; i <= NVARS; i++) {
            // The first index is the variable and the second the observation. A missing value
            // prints "#" whatever number sits in its slot, so stale slot contents cannot make two
            // readings differ.
            if ((*WORK.MISSING_FLAGS)[i][j])
                out << "# ";
            else
                out << static_cast<double>((*WORK.OBS_MATRIX)[i][j]) << " ";
        }
        out << "\n";
    }
    return out.str();
}

std::string READ_EXAMPLE(const std::string& name) {
    // Opened in binary mode so carriage returns reach the reader unchanged. A file that is not
    // found gives an empty text, which the example test rejects.
    std::ifstream in(std::string(KIRVANEL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The physical lines of a file up to and including its end line.
std::vector<std::string> LINES_TO_END(const std::string& content) {
    std::vector<std::string> lines;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        // A trailing carriage return is stripped so that CRLF files type the same as LF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        // Stops after the first line that starts with END once trimmed on the right and upcased.
        // For example, "end of data\r" becomes "END OF DATA", so it is kept and nothing after it
        // is typed.
        if (UPCASE_TEXT(TRIM_RIGHT(line)).rfind("END", 0) == 0) break;
    }
    return lines;
}

std::string NAMES_ROW_OF(int count) {
    std::string row;
    // Consecutive capitals from A, each followed by a blank; 26 gives A to Z, one more than the
    // 25-item limit.
    for (int i = 1; i <= count; i++) row += std::string(1, static_cast<char>('A' + i - 1)) + " ";
    return row;
}

struct MESSAGE_CASE {
    // Label printed with each failed expectation, to tell the cases apart.
    const char* what;
    std::string namesRow;  // the names row; "A B" for the observation cases
    std::string badRow;    // "" for a fault of the names row
    bool fileLine;         // the "ERROR IN FILE " line comes first (from a file)
    // The last text shown before the cursor.
    const char* message;
};

std::vector<MESSAGE_CASE> MESSAGE_CASES() {
    // Cases with an empty badRow are faults of the names row. The others use the names "A B" and
    // put the bad row between good ones.
    return {
        {"no letter", "1 2 3", "", true, "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"},
        {"illegal in a name", "X_1 Y", "", true, "ILLEGAL CHARACTER _"},
        {"too many names", NAMES_ROW_OF(26), "", true, "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25"},
        {"long name", "A ABCDEFGHIJK", "", false, "OVER 10 CHARACTERS IN ABCDEFGHIJK"},
        {"duplicate", "x1 X1", "", false, "DUPLICATE NAME X1"},
        {"reserved", "A N", "", false, "Name N is reserved"},
        {"reserved prefix", "A RESIDUALS", "", false, "Name RESIDUALS is reserved"},
        {"misplaced mark in names", "A & B", "", true, "MISPLACED CONTINUATION MARK (& or * or \\)"},
        {"illegal in a value", "A B", "1.5E3 2", true, "ILLEGAL CHARACTER E"},
        {"too many values", "A B", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", true,
         "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25"},
        {"too few values", "A B", "1", false, "EXACTLY 2 VALUES NOW REQUIRED IN AN OBSERVATION"},
        {"bad value", "A B", "#1 2", false, "ILLEGAL REAL VALUE #1"},
        {"misplaced mark in values", "A B", "1 * 2", true, "MISPLACED CONTINUATION MARK (& or * or \\)"},
    };
}

}  // namespace

TEST_F(ReadData, EveryCheckFailsAFileWithItsMessage) {
    for (const MESSAGE_CASE& c : MESSAGE_CASES()) {
        RESET_TEST_STATE();
        // An observation fault gets the good row "3 4", the bad row and "5 6". Reading stops at
        // the bad row, so one observation is stored and "5 6" is never reached.
        OPEN(c.namesRow + "\n" + (c.badRow.empty() ? "" : "3 4\n" + c.badRow + "\n5 6\n"));
        DATA_READ r = READ_DATA(true, true, false);
        bool namesFault = c.badRow.empty();
        EXPECT_EQ(r.NAMES_FAILED, namesFault) << c.what;
        EXPECT_EQ(r.OBS_FAILED, !namesFault) << c.what;
        EXPECT_EQ(r.OBS, namesFault ? 0 : 1) << c.what;
        // With fileLine the file line comes first, so two screen lines are compared; otherwise
        // only the message line is.
        std::string expected = (c.fileLine ? "ERROR IN FILE " + INPUT_NAME + "\n" : "") + c.message;
        EXPECT_EQ(LINES_ABOVE_CURSOR(c.fileLine ? 2 : 1), expected) << c.what;
        // Each fault beeps exactly once.
        EXPECT_EQ(SCREEN.BEEPS, 1) << c.what;
    }
}

TEST_F(ReadData, EveryCheckAsksATypedRowAgain) {
    for (const MESSAGE_CASE& c : MESSAGE_CASES()) {
        RESET_TEST_STATE();
        bool namesFault = c.badRow.empty();
        // A typed fault does not end the reading. The row is asked again and the next typed line,
        // "A B" or "3 4", replaces it, so both branches end with two variables and the single
        // observation 3, 4.
        if (namesFault)
            TYPE_LINES({c.namesRow, "A B", "3 4", "END"});
        else
            TYPE_LINES({c.namesRow, c.badRow, "3 4", "END"});
        DATA_READ r = READ_DATA(false, false, false);
        EXPECT_FALSE(r.NAMES_FAILED) << c.what;
        EXPECT_FALSE(r.OBS_FAILED) << c.what;
        EXPECT_EQ(r.COUNT, 2) << c.what;
        EXPECT_EQ(r.OBS, 1) << c.what;
        EXPECT_EQ((*WORK.OBS_MATRIX)[1][1], 3);
        EXPECT_EQ((*WORK.OBS_MATRIX)[2][1], 4);
        // The newlines on both sides require the message to be a whole screen line.
        EXPECT_TRUE(SCREEN_HAS(std::string("\n") + c.message + "\n")) << c.what;
        EXPECT_FALSE(SCREEN_HAS("ERROR IN FILE")) << c.what;
        EXPECT_EQ(SCREEN.BEEPS, 1) << c.what;
        // asked again under the same prompt
        EXPECT_EQ(ROWS_STARTING_WITH(namesFault ? "VARIABLES> " : "OBSERV001> "), 2) << c.what;
    }
}

TEST_F(ReadData, RowReaderFaultsOfAFile) {
    struct CASE {
        std::string file;
        bool namesFailed;
        std::string lines;  // the last lines; NAME stands for the file name
    } cases[] = {
        {"", true, "PREMATURE END OF FILE NAME (MAY BE EMPTY)"},
        {"! only comments\n", true, "PREMATURE END OF FILE NAME (MAY BE EMPTY)"},
        {"A B\n1 2\n3 &\n", false, "PREMATURE END OF FILE NAME"},
        {"A B\n1 2" + std::string(130, ' ') + "\n", false,
         "ERROR IN FILE NAME\nA ROW MUST NOT EXCEED 126 CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        DATA_READ r = READ_DATA(true, true, false);
        EXPECT_EQ(r.NAMES_FAILED, c.namesFailed);
        EXPECT_EQ(r.OBS_FAILED, !c.namesFailed);
        std::string expected = c.lines;
        // Each NAME placeholder is replaced by the file's actual name before the comparison.
        for (std::size_t at; (at = expected.find("NAME")) != std::string::npos;)
            expected.replace(at, 4, INPUT_NAME);
        // The line count is the number of newlines plus one; for example, the two-line expectation
        // compares two screen lines.
        int count = static_cast<int>(std::count(expected.begin(), expected.end(), '\n')) + 1;
        EXPECT_EQ(LINES_ABOVE_CURSOR(count), expected);
        EXPECT_EQ(SCREEN.BEEPS, 1);
    }
}

TEST_F(ReadData, MissingValuesAndTheValuesStored) {
    // "#" marks a missing value; signed values and a leading point are accepted, so "+.25" is
    // stored as 0.25.
    OPEN("A B C\n# 2 3\n-1.5 # +.25\n");
    REAL_VARS& values = *WORK.VALUE_ROW;
    values[1] = 0;
    DATA_READ r = READ_DATA(true, true, false);
    ASSERT_FALSE(r.OBS_FAILED);
    ASSERT_EQ(NOBS, 2);
    const FLAG_TABLE& missing = *WORK.MISSING_FLAGS;
    const OBS_TABLE& obs = *WORK.OBS_MATRIX;
    // missing[1][1] is variable A in observation 1; obs is not checked where the flag is set.
    EXPECT_TRUE(missing[1][1]);
    EXPECT_FALSE(missing[2][1]);
    EXPECT_FALSE(missing[1][2]);
    EXPECT_TRUE(missing[2][2]);
    EXPECT_EQ(obs[2][1], 2);
    EXPECT_EQ(obs[3][1], 3);
    EXPECT_EQ(obs[1][2], -1.5L);
    EXPECT_EQ(obs[3][2], 0.25L);
}

// Without echo a dot is shown for every fifth observation, so 12 give dots at 5 and 10 and nothing
// else appears on the screen.
TEST_F(ReadData, ProgressDotsForEveryFifthObservationWithoutEcho) {
    std::string file = "A\n";
    for (int i = 1; i <= 12; i++) file += std::to_string(i) + "\n";
    OPEN(file);
    DATA_READ r = READ_DATA(true, true, false);
    EXPECT_EQ(r.OBS, 12);
    EXPECT_EQ(SHOWN(), "..");

    RESET_TEST_STATE();
    OPEN(file);
    // With echo no dots appear and each observation line is shown behind its numbered prompt
    // instead.
    r = READ_DATA(true, true, true);
    EXPECT_EQ(r.OBS, 12);
    EXPECT_EQ(SHOWN().find('.'), std::string::npos);
    EXPECT_EQ(LINES_ABOVE_CURSOR(2), "OBSERV011> 11\nOBSERV012> 12");
}

// After twelve good rows two dots stand on the screen, and the failure text must begin on a new
// line after them rather than run on behind the dots.
TEST_F(ReadData, AMessageAfterProgressDotsStartsALineOfItsOwn) {
    std::string good = "A B\n";
    for (int i = 1; i <= 12; i++) good += std::to_string(i) + " 1\n";
    struct CASE {
        std::string badRow;
        std::string lines;  // NAME stands for the file name
    } cases[] = {
        {"1 X", "ERROR IN FILE NAME\nILLEGAL CHARACTER X"},
        {"1-2 3", "ILLEGAL REAL VALUE 1-2"},
        {"1 2 3", "EXACTLY 2 VALUES NOW REQUIRED IN AN OBSERVATION"},
        {"1 &", "PREMATURE END OF FILE NAME"},
        {"1 & 2", "ERROR IN FILE NAME\nMISPLACED CONTINUATION MARK (& or * or \\)"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(good + c.badRow + "\n");
        DATA_READ r = READ_DATA(true, true, false);
        EXPECT_TRUE(r.OBS_FAILED) << c.badRow;
        // The whole screen is compared: the two dots, a line break, then the messages.
        std::string expected = ".." + ("\n" + c.lines);
        for (std::size_t at; (at = expected.find("NAME")) != std::string::npos;)
            expected.replace(at, 4, INPUT_NAME);
        EXPECT_EQ(SHOWN(), expected) << c.badRow;
    }
}

// Capacity is 400 observations. An END line after 400 rows, or the end of the file, reads cleanly;
// the 401st row fails, also in a 5000-row file, and NOBS is then 401, not 400.
TEST_F(ReadData, FourHundredObservationsFitAFourHundredAndFirstFails) {
    struct CASE {
        int rows;
        bool end;
        bool failed;
    } cases[] = {
        {400, false, false}, {400, true, false}, {401, false, true}, {401, true, true}, {5000, true, true}};
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        std::string file = "A B\n";
        for (int i = 1; i <= c.rows; i++) file += std::to_string(i) + " 1\n";
        if (c.end) file += "END\n";
        OPEN(file);
        DATA_READ r = READ_DATA(true, true, false);
        EXPECT_EQ(r.OBS_FAILED, c.failed) << c.rows;
        EXPECT_EQ(NOBS, c.failed ? 401 : 400) << c.rows;
        if (c.failed) {
            EXPECT_EQ(LINES_ABOVE_CURSOR(2),
                      "ERROR IN FILE " + INPUT_NAME + "\nCAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS");
            EXPECT_EQ(SCREEN.BEEPS, 1);
        }
    }
}

// Typed rows past the capacity are refused but do not fail. Both "401 1" and "402 1" get the
// capacity message, a beep and the "TYPE END" hint, and the prompt stays at OBSERV401 for all four
// remaining lines until END.
TEST_F(ReadData, TypedRowsStopAtTheCapacityUntilEnd) {
    std::vector<std::string> lines = {"A B"};
    for (int i = 1; i <= 400; i++) lines.push_back(std::to_string(i) + " 1");
    lines.push_back("401 1");
    lines.push_back("?");  // help does not get round it
    lines.push_back("402 1");
    lines.push_back("END");
    TYPE_LINES(lines);
    (*WORK.OBS_MATRIX)[1][OBS_SLOTS] = -7;
    DATA_READ r = READ_DATA(false, false, false);
    EXPECT_FALSE(r.OBS_FAILED);
    EXPECT_EQ(NOBS, 400);
    EXPECT_EQ((*WORK.OBS_MATRIX)[1][400], 400);
    EXPECT_EQ((*WORK.OBS_MATRIX)[1][OBS_SLOTS], -7) << "nothing goes to the spare slot";
    EXPECT_EQ(SCREEN.BEEPS, 2);
    EXPECT_EQ(ROWS_STARTING_WITH("CAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS"), 2);
    EXPECT_EQ(ROWS_STARTING_WITH("TYPE END"), 2);
    EXPECT_EQ(ROWS_STARTING_WITH("OBSERV401> "), 4);
}

// The names are typed and the file holds only observations. Typed names are stored upcased, so "b"
// becomes "B".
TEST_F(ReadData, NamesTypedObservationsFromTheFile) {
    OPEN("! observations only\n1 2\n3 4\n");
    TYPE_LINES({"a b"});
    DATA_READ r = READ_DATA(false, true, false);
    EXPECT_FALSE(r.OBS_FAILED);
    EXPECT_EQ(r.COUNT, 2);
    EXPECT_EQ(r.OBS, 2);
    EXPECT_EQ((*WORK.VAR_NAMES)[2], "B");

    RESET_TEST_STATE();
    // A file of comments then simply gives zero observations, with no failure and no beep.
    OPEN("! comments only\n");
    TYPE_LINES({"a b"});
    r = READ_DATA(false, true, false);
    EXPECT_FALSE(r.OBS_FAILED);
    EXPECT_EQ(r.OBS, 0);
    EXPECT_EQ(SCREEN.BEEPS, 0);
}

// Each example is read three ways: from the file without echo, from the file with echo, and typed
// up to its END line. All three must give the same store and title, and the expected titles keep
// their leading blank.
TEST_F(ReadData, ExamplesReadAlikeFromTheFileAndTheKeyboard) {
    struct CASE {
        const char* file;
        int vars;
        int obs;
        const char* title;
    } cases[] = {
        {"sample.dat", 3, 8, ""},
        {"rainfall.dat", 4, 24, ""},
        {"prices.dat", 5, 12, " Coffee consumption and prices, quarterly"},
        {"regions.dat", 12, 60, " Regional economy panel: 12 variables, 60 observations"},
    };
    for (const CASE& c : cases) {
        std::string content = READ_EXAMPLE(c.file);
        ASSERT_FALSE(content.empty()) << c.file;
        std::string stores[3];
        for (int way = 0; way < 3; way++) {
            RESET_TEST_STATE();
            if (way < 2) {
                OPEN(content, c.file);
            } else {
                TYPE_LINES(LINES_TO_END(content));
            }
            DATA_READ r = READ_DATA(way < 2, way < 2, way == 1);
            EXPECT_FALSE(r.NAMES_FAILED) << c.file << " way " << way;
            EXPECT_FALSE(r.OBS_FAILED) << c.file << " way " << way;
            EXPECT_EQ(SCREEN.BEEPS, 0) << c.file << " way " << way;
            EXPECT_EQ(NVARS, c.vars);
            EXPECT_EQ(NOBS, c.obs);
            EXPECT_EQ(PAGE_TITLE, c.title);
            stores[way] = STORE_TEXT();
            // Closed after each way so the next OPEN starts the file from its beginning.
            CLOSE_DATA_FILE();
        }
        EXPECT_EQ(stores[0], stores[1]) << c.file;
        EXPECT_EQ(stores[0], stores[2]) << c.file;
    }
    RESET_TEST_STATE();
    OPEN(READ_EXAMPLE("sample.dat"));
    READ_DATA(true, true, false);
    // The first variable of sample.dat holds the observation number and is compared exactly.
    const Real x2[] = {2, 1, 4, 3, 6, 5, 8, 9};
    const Real y[] = {3.1L, 4.2L, 6.8L, 7.1L, 10.3L, 10.9L, 14.2L, 16.5L};
    for (int j = 1; j <= 8; j++) {
        EXPECT_EQ((*WORK.OBS_MATRIX)[1][j], j);
        EXPECT_EQ((*WORK.OBS_MATRIX)[2][j], x2[j - 1]);
        // Compared as doubles within 1e-15, since values such as 3.1 have no exact binary form.
        EXPECT_NEAR(static_cast<double>((*WORK.OBS_MATRIX)[3][j]), static_cast<double>(y[j - 1]), 1e-15);
    }
}

// The two-byte sequences and the single bytes of the third case must give the same single-byte
// names, with a lowercase letter's byte turned into its uppercase byte, just as "y" becomes "Y".
TEST_F(ReadData, NationalLettersInNames) {
    struct CASE {
        std::string file;
        const char* names;
    } cases[] = {
        {"X\xC3\x84 y\xC3\xA4\n1 2\n", "X\x8E Y\x8E"},  // UTF-8 Ä and ä
        {"\xC3\xA5"
         "1 \xC3\xB6\n1 2\n",
         "\x8F"
         "1 \x99"},                             // UTF-8 å and ö
        {"X\x8E Y\x84\n1 2\n", "X\x8E Y\x8E"},  // code page 437 bytes
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        DATA_READ r = READ_DATA(true, true, false);
        // The screen text is printed when the names fail, to show the message.
        ASSERT_FALSE(r.NAMES_FAILED) << SHOWN();
        EXPECT_EQ((*WORK.VAR_NAMES)[1] + " " + (*WORK.VAR_NAMES)[2], c.names);
    }
}

// Input that is no data file must fail with at least one beep and a file error or premature-end
// message, and must never count more observations than OBS_SLOTS.
TEST_F(ReadData, FilesThatAreNoDataFilesFailPlainly) {
    std::string noise;
    unsigned seed = 7;
    for (int i = 0; i < 200000; i++) {
        // A fixed-seed linear congruential step, so the noise is the same 200000 bytes on every
        // run; bits 16 to 23 of each state make one byte.
        seed = seed * 1103515245u + 12345u;
        noise += static_cast<char>((seed >> 16) & 0xFF);
    }
    struct CASE {
        const char* what;
        std::string file;
    } cases[] = {
        {"nul bytes in the names", std::string("A\0B\n1 2\n", 8)},
        {"nul bytes in a row", std::string("A B\n1\0 2\n", 9)},
        {"invalid sequences", "A \xC3\x28 B\n1 2\n"},
        {"random bytes", noise},
        {"one enormous line", std::string(3000000, '1')},
        {"a number row instead of names", "1 2\n3 4\n"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        DATA_READ r = READ_DATA(true, true, false);
        EXPECT_TRUE(r.NAMES_FAILED || r.OBS_FAILED) << c.what;
        EXPECT_GE(SCREEN.BEEPS, 1) << c.what;
        EXPECT_LE(NOBS, OBS_SLOTS);
        EXPECT_TRUE(SCREEN_HAS("ERROR IN FILE ") || SCREEN_HAS("PREMATURE END OF FILE ")) << c.what;
    }
}

// 1.2 million comment lines around two observations must be skipped without failing, and the
// second observation must still be stored.
TEST_F(ReadData, MillionsOfLinesAreReadLineByLine) {
    std::string file = "A B\n";
    std::string comments;
    for (int i = 0; i < 600000; i++) comments += "!\n";
    file += comments + "1 2\n" + comments + "3 4\n";
    OPEN(file);
    DATA_READ r = READ_DATA(true, true, false);
    EXPECT_FALSE(r.OBS_FAILED);
    EXPECT_EQ(r.OBS, 2);
    EXPECT_EQ((*WORK.OBS_MATRIX)[1][2], 3);
}
