// The row reader from a data file and from the keyboard: comments, title,
// continuation, end keyword, limits, echo, recall and help.
#include <gtest/gtest.h>

#include <vector>

#include "dialogue/help.h"
#include "input/datafile.h"
#include "input/rowreader.h"
#include "support/input_fixture.h"
#include "support/key_script.h"

namespace {

// What a sequence of READ_ROW calls gave.
struct ROWS_READ {
    // Rows before the end or the failure; the row that ended or failed the reading is not added.
    std::vector<std::string> ROWS;
    bool END = false;
    bool FAILED = false;
    TEXT TITLE;
};

// The row buffer is indexed from 1, so positions 1 to length are copied.
TEXT ROW_TEXT(const ROW_BUFFER& row, int length) {
    TEXT text;
    for (int i = 1; i <= length; i++) text += row[i];
    return text;
}

// Reads rows until the end, a failure or maxRows rows.
ROWS_READ READ_ROWS(bool fromFile, bool observations, bool echo, int maxRows = 20) {
    ROWS_READ result;
    for (int n = 1; n <= maxRows; n++) {
        ROW_BUFFER row;
        // Preset to -1 so that a call which never sets the length fails the range check below.
        int length = -1;
        // n is the row number that the prompts show, as in OBSERV00n.
        READ_ROW(fromFile, observations, echo, n, row, length, result.TITLE, result.END, result.FAILED);
        if (result.END || result.FAILED) break;
        EXPECT_GE(length, 1);
        EXPECT_LE(length, MAX_ROW_CHARS);
        // Every position past the row's length up to MAX_ROW_CHARS must be blank.
        for (int i = length + 1; i <= MAX_ROW_CHARS; i++) EXPECT_EQ(row[i], ' ') << "position " << i;
        result.ROWS.push_back(ROW_TEXT(row, length));
    }
    return result;
}

// Same per-test reset and closing of the file as in the data tests.
class RowReader : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    void SetUp() override { RESET_TEST_STATE(); }
    void TearDown() override { CLOSE_DATA_FILE(); }
    // The data file with the content, opened as the program opens it.
    void OPEN(const std::string& content) {
        FOLDER.WRITE("data.dat", content);
        INPUT_NAME = FOLDER.DOS_NAME("data.dat");
        bool ok = false;
        OPEN_DATA_FILE(INPUT_NAME, ok);
        ASSERT_TRUE(ok);
    }
};

}  // namespace

TEST_F(RowReader, FileRowsOfObservations) {
    // 120 digits, a blank and a five-character comment make exactly 126 characters, the accepted
    // maximum; the comment is dropped from the row.
    const std::string line126 = std::string(120, '1') + " !abcd";  // 126 with its comment
    struct CASE {
        std::string file;
        std::vector<std::string> rows;
        bool failed;
    } cases[] = {
        {"1 2\n3 4\n", {"1 2", "3 4"}, false},
        {"1 2\r\n3 4\r\n", {"1 2", "3 4"}, false},
        {"1 2\r3 4\r", {"1 2", "3 4"}, false},
        {"1 2\n3 4", {"1 2", "3 4"}, false},
        {"1 2\n\x1a"
         "3 4\n",
         {"1 2"},
         false},
        {"! comment\n\n   \n1 2 ! tail comment\n", {"1 2"}, false},
        {"1 2 &\n3\n", {"1 2,3"}, false},
        {"&\n1 2\n", {"1 2"}, false},
        {"  &\n1\n", {",1"}, false},
        {"1 &\n! a comment between\n\n2\n", {"1,2"}, false},
        {"1 & !more\n2\n", {"1,2"}, false},
        {"1 *\n2 \\\n3\n", {"1,2,3"}, false},
        {"1\t2 \t\n", {"1\t2"}, false},
        {"end\n1 2\n", {}, false},
        {"End\n", {}, false},
        {"  END\n", {}, false},
        {"END OF DATA\n", {}, false},
        {"ENDING\n", {}, false},
        {"loppu\n", {}, false},
        {"1 2 END\n", {"1 2 END"}, false},
        {"END LOPPU\n", {"END LOPPU"}, false},
        {"eNd lOPpu\n", {"eNd lOPpu"}, false},  // observation rows keep their letter case
        {"1 2 end\n", {"1 2 end"}, false},
        {"1 2 &\nEND\n3 4\n", {}, false},
        {"!!title among observations\n1\n", {"1"}, false},
        {line126 + "\n", {std::string(120, '1')}, false},
        {"1 &\n", {}, true},
        {"1 &\n! only a comment after it\n", {}, true},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        ROWS_READ read = READ_ROWS(true, true, false);
        EXPECT_EQ(read.ROWS, c.rows) << c.file;
        EXPECT_EQ(read.FAILED, c.failed) << c.file;
        EXPECT_EQ(read.END, !c.failed) << c.file;
        EXPECT_EQ(read.TITLE, "") << c.file;
        if (c.failed) {
            EXPECT_EQ(SHOWN(), "PREMATURE END OF FILE " + INPUT_NAME) << c.file;
            EXPECT_EQ(SCREEN.BEEPS, 1);
        } else {
            EXPECT_EQ(SHOWN(), "") << c.file;
        }
    }
}

// The comment and continuation marks are found sixteen characters at a
// time: at either side of each sixteenth column, a comment before or after
// a mark in the same sixteen, and in the short rest of a line.
TEST_F(RowReader, MarksAroundEverySixteenthColumn) {
    // d15 is eight digits and seven blanks. With d16 and d31 the marks land at column 16, 17 and
    // 32; for example, d16 + "9&" puts the 9 at 17 and the mark at 18, giving d16 + "9,9".
    const std::string d15 = "1 2 3 4 5 6 7 8";  // fifteen characters
    const std::string d16 = d15 + " ";
    const std::string d31 = d16 + d15;
    struct CASE {
        std::string file;
        std::vector<std::string> rows;  // none: the misplaced mark
    } cases[] = {
        {d15 + "&\n9\n", {d15 + ",9"}},
        {d16 + "&\n9\n", {d15 + ",9"}},
        {d16 + "9&\n9\n", {d16 + "9,9"}},
        {d31 + "&\n9\n", {d31 + ",9"}},
        {d16 + d16 + "&\n9\n", {d16 + d15 + ",9"}},
        {d16 + "9 &  !x & y\n9\n", {d16 + "9,9"}},
        {d16 + "9 !x & y\n", {d16 + "9"}},
        {d16 + "9 !x\\" + d31 + "&\n", {d16 + "9"}},
        {d31 + "!" + d16 + "&\n", {d31}},
        {d15 + "!&\n", {d15}},
        {d15 + "!" + d15 + "&\n", {d15}},
        {d16 + "!&\n", {d15}},
        {d15 + "& 9\n", {}},
        {d16 + d15 + "& 9 9 9\n", {}},
        {d16 + "9 * 9 ! &\n", {}},
        {d31 + "\\" + d16 + "\n", {}},
        {d16 + d16 + d16 + d16 + "9*9\n", {}},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        ROWS_READ read = READ_ROWS(true, true, false);
        EXPECT_EQ(read.ROWS, c.rows) << c.file;
        EXPECT_EQ(read.FAILED, c.rows.empty()) << c.file;
        if (c.rows.empty()) {
            EXPECT_EQ(SHOWN(), "ERROR IN FILE " + INPUT_NAME + "\nMISPLACED CONTINUATION MARK (& or * or \\)")
                << c.file;
        }
    }
}

// Observation lines of a file read without echo are taken straight from
// the file's buffer when they are printable ASCII up to a line feed; every
// other line takes the general way, which the echoed reading always takes.
// Both give the same rows, ends and faults, with lines of either kind mixed
// in one row, at the line limit, and across the buffer's edge.
TEST_F(RowReader, LinesFromTheBufferReadAsTheGeneralWay) {
    // d126 fills the row limit exactly, and d126 + "3" goes one over it. edge repeats a CRLF line
    // and an LF line until at least 4200 characters, so line feeds fall on both sides of the
    // buffer's edge.
    const std::string d126 = std::string(125, '1') + "2";
    std::string edge;  // rows of two lines whose feeds fall around the buffer's edge
    for (int i = 0; edge.size() < 4200; i++)
        edge += std::to_string(i) + " 2 &\r\n" + std::to_string(i) + "\n";
    const std::string cases[] = {
        "1 2 &\n3\r\n4 5\n", "1\t2 &\n3\n",    "1 2 &\n3\t4\n5\n",    d126 + "\n1\n",
        d126 + "\r\n1\n",    d126 + "3\n1\n",  "1 &\n" + d126 + "\n", "1 2\n3 4",
        "1 2 &\n3 4",        "1 2 &\nEND\r\n", "1 2\n  eNd  \n3\n",   "1 2 ! comment & 3\n4\n",
        "1 & 2\n",           "&\n1\n!\n2 !\n", "1 \x81 2\n3\n",       edge,
    };
    for (const std::string& file : cases) {
        SCOPED_TRACE(file.substr(0, 60));
        RESET_TEST_STATE();
        OPEN(file);
        // Without echo the buffered way can be taken; with echo the general way is always taken.
        // 400 rows leave room for all the rows of edge.
        ROWS_READ buffered = READ_ROWS(true, true, false, 400);
        // Closed and reset so the second reading starts again at the first line.
        CLOSE_DATA_FILE();
        RESET_TEST_STATE();
        OPEN(file);
        ROWS_READ general = READ_ROWS(true, true, true, 400);
        EXPECT_EQ(buffered.ROWS, general.ROWS);
        EXPECT_EQ(buffered.END, general.END);
        EXPECT_EQ(buffered.FAILED, general.FAILED);
    }
}

TEST_F(RowReader, FileFaultsFailWithTheirMessages) {
    // 127 characters once the comment is counted, one over the limit.
    const std::string long127 = std::string(120, '1') + " !abcde";  // the comment counts
    std::string wide;  // ten lines of 111 characters each when joined
    // Each physical line is 120 characters and so within the row limit; only the 1023 limit for
    // the combined row is passed.
    for (int i = 0; i < 10; i++) wide += std::string(110, '2') + "         &\n";
    wide += "3\n";
    struct CASE {
        bool observations;
        std::string file;
        std::vector<std::string> messages;  // after the file line
    } cases[] = {
        {true,
         long127 + "\n",
         {"A ROW MUST NOT EXCEED 126 CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)"}},
        {false,
         std::string(5000000, 'X') + "\n",
         {"A ROW MUST NOT EXCEED 126 CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)"}},
        {true, "1 & 2\n", {"MISPLACED CONTINUATION MARK (& or * or \\)"}},
        {false, "A*B\n", {"MISPLACED CONTINUATION MARK (& or * or \\)"}},
        {true, "1 2 &\n3 \\ 4\n", {"MISPLACED CONTINUATION MARK (& or * or \\)"}},
        {true, wide, {"THE COMBINED ROW EXCEEDS 1023 CHARACTERS"}},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        ROWS_READ read = READ_ROWS(true, c.observations, false);
        EXPECT_TRUE(read.FAILED) << c.file.substr(0, 40);
        // A fault sets FAILED, not END, and no part of the failed row is returned.
        EXPECT_FALSE(read.END);
        EXPECT_TRUE(read.ROWS.empty());
        std::string expected = "ERROR IN FILE " + INPUT_NAME;
        for (const std::string& m : c.messages) expected += "\n" + m;
        EXPECT_EQ(SHOWN(), expected) << c.file.substr(0, 40);
        EXPECT_EQ(SCREEN.BEEPS, 1);
    }
}

TEST_F(RowReader, NamesRowAndTitleFromTheFile) {
    struct CASE {
        std::string file;
        std::string row;
        std::string title;
    } cases[] = {
        {"X1 X2 &\nX3\n", "X1 X2,X3", ""},
        {"x1 \x84"
         "b\n",
         "X1 \x8E"
         "B",
         ""},
        {"!!  My Data  \nX\n", "X", "  My Data  "},
        {"!!first\n!!second\nX\n", "X", "first"},
        {" !!x\nX\n", "X", ""},
        {"! comment\n!!Title ! with a mark &\nEND N\n", "END N", "Title ! with a mark &"},
        {"X &\n!!late title\nY\n", "X,Y", "late title"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        OPEN(c.file);
        ROWS_READ read = READ_ROWS(true, false, false, 1);
        ASSERT_EQ(read.ROWS.size(), 1u) << c.file;
        EXPECT_EQ(read.ROWS[0], c.row);
        EXPECT_EQ(read.TITLE, c.title);
    }
}

TEST_F(RowReader, EndOfFileWhileNamesAreReadFails) {
    // Every end of the file while the names are read, including a \x1a byte at the very start,
    // reports "(MAY BE EMPTY)".
    const std::string cases[] = {"", "! comments only\n\n", "X1 &\n",
                                 "\x1a"
                                 "X1\n"};
    for (const std::string& file : cases) {
        RESET_TEST_STATE();
        OPEN(file);
        ROWS_READ read = READ_ROWS(true, false, false, 1);
        EXPECT_TRUE(read.FAILED) << file;
        EXPECT_EQ(SHOWN(), "PREMATURE END OF FILE " + INPUT_NAME + " (MAY BE EMPTY)");
        EXPECT_EQ(SCREEN.BEEPS, 1);
    }
}

TEST_F(RowReader, EchoShowsEveryPhysicalLineBehindItsPrompt) {
    OPEN("X1 X2 &\nX3\n! c\n1 2 &\n\n3\n");
    TEXT title;
    ROW_BUFFER row;
    int length = 0;
    bool end = false, failed = false;
    // The names row is read as row 0; the observations are then read as row 7 to show the number
    // in the prompt.
    READ_ROW(true, false, true, 0, row, length, title, end, failed);
    READ_ROW(true, true, true, 7, row, length, title, end, failed);
    EXPECT_EQ(ROW_TEXT(row, length), "1 2,3");
    // The first physical line of a row stands behind the full prompt, so a comment line before a
    // row still gets OBSERV007. Continued lines get the blank prompt, and an empty one shows as
    // ">" alone.
    EXPECT_EQ(SCREEN_TEXT(1, 6),
              "VARIABLES> X1 X2 &\n"
              "         > X3\n"
              "OBSERV007> ! c\n"
              "OBSERV007> 1 2 &\n"
              "         >\n"
              "         > 3");
}

TEST_F(RowReader, PromptsOfTypedRows) {
    struct CASE {
        bool observations;
        int number;
        const char* prompt;
    } cases[] = {{false, 0, "VARIABLES"}, {false, 5, "VARIABLES"},  {true, 1, "OBSERV001"},
                 {true, 12, "OBSERV012"}, {true, 400, "OBSERV400"}, {true, 401, "OBSERV401"}};
    // Names always get VARIABLES; observations get a three-digit number padded with zeros, even
    // 401 past the capacity.
    for (const CASE& c : cases) EXPECT_EQ(ROW_PROMPT(c.observations, c.number), c.prompt);
}

TEST_F(RowReader, TypedRowsWithContinuationAndEnd) {
    // The names and then the observations are read from one queue of typed lines. A comment inside
    // a continued row is skipped, and the echo shows the lines as typed, in lower case.
    TYPE_LINES({"x1 x2 &", "x3", "1 2 &", "! a comment", "3", "  end"});
    ROWS_READ names = READ_ROWS(false, false, false, 1);
    ROWS_READ obs = READ_ROWS(false, true, false);
    EXPECT_EQ(names.ROWS, std::vector<std::string>{"X1 X2,X3"});
    EXPECT_EQ(obs.ROWS, std::vector<std::string>{"1 2,3"});
    EXPECT_TRUE(obs.END);
    EXPECT_EQ(SCREEN_TEXT(1, 6),
              "VARIABLES> x1 x2 &\n"
              "         > x3\n"
              "OBSERV001> 1 2 &\n"
              "         > ! a comment\n"
              "         > 3\n"
              "OBSERV002>   end");
}

TEST_F(RowReader, TypedFaultsStartTheRowAgain) {
    std::string longLine = std::string(60, '1') + " &";  // 62 characters joined
    // 17 lines of 62 joined characters make 1054, over 1023, while 16 would make only 992.
    std::vector<std::string> tooWide(17, longLine);
    struct CASE {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{"1 & 2", "4 5"}, "MISPLACED CONTINUATION MARK (& or * or \\)"},
        {{"1 2 &", "3*4", "4 5"}, "MISPLACED CONTINUATION MARK (& or * or \\)"},
        {tooWide, "THE COMBINED ROW EXCEEDS 1023 CHARACTERS"},
    };
    for (const CASE& c : cases) {
        RESET_TEST_STATE();
        std::vector<std::string> lines = c.lines;
        // After the faulty lines "4 5" follows, and the first such row is the one returned once
        // the row starts again.
        lines.push_back("4 5");
        lines.push_back("END");
        TYPE_LINES(lines);
        ROWS_READ read = READ_ROWS(false, true, false, 1);
        ASSERT_EQ(read.ROWS.size(), 1u);
        EXPECT_EQ(read.ROWS[0], "4 5");
        EXPECT_TRUE(SCREEN_HAS(c.message)) << c.message;
        EXPECT_FALSE(SCREEN_HAS("ERROR IN FILE"));
        EXPECT_EQ(SCREEN.BEEPS, 1);
        // The replacing line appears once, behind the first observation prompt.
        EXPECT_EQ(ROWS_STARTING_WITH("OBSERV001> 4 5"), 1);
    }
}

TEST_F(RowReader, HelpAtAContinuationPromptStartsTheRowAgain) {
    // "?" at a continuation prompt shows the observation help and drops the partial "1 &", so the
    // row starts again with "4 5".
    TYPE_LINES({"1 &", "?", "4 5"});
    ROWS_READ read = READ_ROWS(false, true, false, 1);
    ASSERT_EQ(read.ROWS.size(), 1u);
    EXPECT_EQ(read.ROWS[0], "4 5");
    std::vector<TEXT> help;
    HELP_LINES(HELP_OBSERVATION_ROW, help);
    ASSERT_FALSE(help.empty());
    // The help line is trimmed on the right before it is searched for on the screen.
    EXPECT_TRUE(SCREEN_HAS(TRIM_RIGHT(help[0])));
    EXPECT_EQ(ROWS_STARTING_WITH("OBSERV001> 4 5"), 1);
    EXPECT_EQ((*WORK.ROW_RECALL)[2], "");  // "?" is not kept for recall

    RESET_TEST_STATE();
    // At the names prompt "?" shows the names help instead.
    TYPE_LINES({"?", "A"});
    read = READ_ROWS(false, false, false, 1);
    HELP_LINES(HELP_NAMES_ROW, help);
    EXPECT_TRUE(SCREEN_HAS(TRIM_RIGHT(help[0])));
    EXPECT_EQ(read.ROWS, std::vector<std::string>{"A"});
}

TEST_F(RowReader, TypedLinesAreRecalledByLineIndex) {
    // The first row fills slots 1 to 10; its eleventh line recalls slot 10,
    // which holds the tenth line just typed.
    std::string keys;
    for (int i = 1; i <= 9; i++) keys += "&\r";
    keys += "7 &\r";
    MEMORY_KEYS(keys);
    MEMORY_EXTENDED_KEY(KEY_UP);
    // The recalled "7 &" continues the row once more, and "8" ends it, so the row is 7,7,8.
    MEMORY_KEYS("\r8\r");
    // The second row recalls slot 1 ("&") for its first line and slot 2 for its second.
    MEMORY_EXTENDED_KEY(KEY_UP);
    MEMORY_KEYS("\r");
    MEMORY_EXTENDED_KEY(KEY_UP);
    MEMORY_KEYS("\r9\r");
    ROWS_READ read = READ_ROWS(false, true, false, 2);
    EXPECT_EQ(read.ROWS, (std::vector<std::string>{"7,7,8", "9"}));
    // Slot 1 keeps "&", and slot 10 ends with "8", the last line of the first row.
    EXPECT_EQ((*WORK.ROW_RECALL)[1], "&");
    EXPECT_EQ((*WORK.ROW_RECALL)[10], "8");
}

TEST_F(RowReader, AnAbortNotConfirmedAsksTheSameLineAgain) {
    // Ctrl-C asks whether to abort, "x" declines, and the same continuation line is asked again;
    // the "2" typed then completes the row.
    KEY_BATCHES({"1 &\r\x03", "", "x2\r"});  // x cancels the abort
    ROWS_READ read = READ_ROWS(false, true, false, 1);
    ASSERT_EQ(read.ROWS.size(), 1u);
    EXPECT_EQ(read.ROWS[0], "1,2");
    EXPECT_TRUE(SCREEN_HAS("You requested program abort"));
    EXPECT_EQ(ROWS_STARTING_WITH("         > 2"), 1);
    // A declined abort leaves no abort request behind.
    EXPECT_FALSE(ABORT_REQUESTED);
}

TEST_F(RowReader, AConfirmedAbortEndsTheProgramAndClosesTheFile) {
    OPEN("1 2\n");
    KEY_BATCHES({"\x03", "", "\t"});  // TAB confirms the abort
    // The confirmed abort ends the program piece with 0 and leaves no data file open.
    EXPECT_EQ(RUN_PROGRAM_PIECE([] { READ_ROWS(false, true, false, 1); }), 0);
    EXPECT_FALSE(DATA_FILE_OPEN());
}
