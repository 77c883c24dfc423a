// What becomes of a typed name at the three places that take one: the input
// file question, the output file question and the directory listing. Each
// table row is one name with its outcome (a file, a device, or refused with
// which message), in a folder as a Linux user has it: long names, blanks,
// names that begin like devices, and entries that are there but not readable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dirlist/dirlist.h"
#include "input/source.h"
#include "report/output.h"
#include "support/input_fixture.h"
#include "support/key_script.h"

namespace {

enum OUTCOME { A_FILE, A_DEVICE, THE_SCREEN, REFUSED, UNREADABLE, NOT_THERE };

class NameOutcomes : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;
    TEXT DIR;  // the folder as the messages show it: full path, lower case

    void SetUp() override {
        RESET_TEST_STATE();
        for (const char* name : {"measurements 2026.dat", "con.dat", "aux.txt", "nul.txt", "lpt1.lst",
                                 "Results Q4.txt", "tab\tname.dat", "fifteen-char.aa", "fifteen-char.ab"})
            FOLDER.WRITE(name, "X Y\n1 2\n");
        ASSERT_EQ(mkdir((FOLDER.PATH + "/sub.dat").c_str(), 0755), 0);
        FOLDER.WRITE("sub.dat/prn", "X Y\n1 2\n");
        ASSERT_EQ(mkfifo((FOLDER.PATH + "/pipe.dat").c_str(), 0644), 0);
        ASSERT_EQ(symlink("loop.dat", (FOLDER.PATH + "/loop.dat").c_str()), 0);
        DIR = FOLDER.DOS_NAME("");
        DIR.pop_back();  // without its final "\"
    }

    TEXT WITH_DIR(const std::string& text) const {
        TEXT out = text;
        for (std::size_t at; (at = out.find("<dir>")) != TEXT::npos;) out.replace(at, 5, DIR);
        return out;
    }
};

// The screen as lines, a row filled to its last column joined with the next,
// so that a long name wrapped by the screen reads as one line.
std::string UNWRAPPED() {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; row++) {
        TEXT line = SCREEN_ROW_TEXT(row);
        text += line;
        if (static_cast<int>(line.size()) < SCREEN_COLS) text += "\n";
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

struct NAME_CASE {
    std::string TYPED;
    OUTCOME WHAT;
    std::string NAME;                // the name that comes back (files and devices)
    std::vector<std::string> LINES;  // the lines after the typed answer
};

}  // namespace

TEST_F(NameOutcomes, InputQuestion) {
    const std::string HINT = "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION";
    const NAME_CASE cases[] = {
        {"measurements 2026.dat", A_FILE, "<dir>\\measurements 2026.dat", {}},
        {"  Con.dat ", A_FILE, "<dir>\\con.dat", {}},
        {"aux.txt", A_FILE, "<dir>\\aux.txt", {}},
        {"NUL.TXT", A_FILE, "<dir>\\nul.txt", {}},
        {"lpt1.lst", A_FILE, "<dir>\\lpt1.lst", {}},
        {"sub.dat\\prn", A_FILE, "<dir>\\sub.dat\\prn", {}},
        {"con", REFUSED, "", {"CON IS NOT ACCEPTABLE FOR INPUT", HINT}},
        {"Prn", REFUSED, "", {"PRN IS NOT ACCEPTABLE FOR INPUT"}},
        {"clock$", REFUSED, "", {"FILENAME clock$ ILLEGAL", "CLOCK$ IS NOT ACCEPTABLE FOR INPUT"}},
        {"a*b.dat", REFUSED, "", {"CHARACTER * NOT ALLOWED IN FILENAME a*b.dat"}},
        {"   ", REFUSED, "", {"NO FILENAME"}},
        {"sub.dat", UNREADABLE, "<dir>\\sub.dat", {"FILE <dir>\\sub.dat CANNOT BE READ"}},
        {"pipe.dat", UNREADABLE, "<dir>\\pipe.dat", {"FILE <dir>\\pipe.dat CANNOT BE READ"}},
        {"loop.dat", UNREADABLE, "<dir>\\loop.dat", {"FILE <dir>\\loop.dat CANNOT BE READ"}},
        {"c:\\dev\\null", UNREADABLE, "c:\\dev\\null", {"FILE c:\\dev\\null CANNOT BE READ"}},
        {"sub.dat\\nul",
         NOT_THERE,
         "<dir>\\sub.dat\\nul",
         {"FILE <dir>\\sub.dat\\nul NOT FOUND", "DIRECTORY (N,y)? n"}},
        {"con.dat\\x",
         NOT_THERE,
         "<dir>\\con.dat\\x",
         {"FILE <dir>\\con.dat\\x NOT FOUND", "DIRECTORY (N,y)? n"}},
    };
    for (const NAME_CASE& c : cases) {
        SCOPED_TRACE(c.TYPED);
        RESET_TEST_STATE();
        // A refused name is asked again; the next answer is a file that is there.
        TYPE_LINES({c.TYPED, c.WHAT == REFUSED ? "aux.txt" : "n"});
        TEXT name;
        bool ok = false;
        ASSERT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INPUT_NAME(name, ok); }), -1);
        EXPECT_EQ(ok, c.WHAT == A_FILE || c.WHAT == REFUSED);
        EXPECT_EQ(name, WITH_DIR(c.WHAT == REFUSED ? "<dir>\\aux.txt" : c.NAME));
        std::string expected = "INPUT FILE NAME? " + c.TYPED;
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        for (const std::string& line : c.LINES) expected += "\n" + WITH_DIR(line);
        if (c.WHAT == REFUSED) expected += "\nINPUT FILE NAME? aux.txt";
        EXPECT_EQ(UNWRAPPED(), expected);
        EXPECT_EQ(SCREEN.BEEPS, c.WHAT == A_FILE ? 0 : 1);
    }
}

TEST_F(NameOutcomes, OutputQuestion) {
    const std::string EXISTS = "FILE <dir>\\";
    const NAME_CASE cases[] = {
        {"Results Q4.txt",
         A_FILE,
         "<dir>\\results q4.txt",
         {"FILE <dir>\\results q4.txt ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\results q4.txt"}},
        {"new report.txt",
         A_FILE,
         "<dir>\\new report.txt",
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\new report.txt"}},
        {"con.dat",
         A_FILE,
         "<dir>\\con.dat",
         {"FILE <dir>\\con.dat ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\con.dat"}},
        {"nul.txt",
         A_FILE,
         "<dir>\\nul.txt",
         {"FILE <dir>\\nul.txt ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\nul.txt"}},
        {"sub.dat\\prn",
         A_FILE,
         "<dir>\\sub.dat\\prn",
         {"FILE <dir>\\sub.dat\\prn ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\sub.dat\\prn"}},
        {"com1.txt",
         A_FILE,
         "<dir>\\com1.txt",
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE <dir>\\com1.txt"}},
        {"c:\\dev\\null",
         A_FILE,
         "c:\\dev\\null",
         {"ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\dev\\null"}},
        {"NUL",
         A_DEVICE,
         "NUL",
         {"FILE NUL ALREADY EXISTS", "OVERWRITE (N,y)? y",
          "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE NUL"}},
        {"con", THE_SCREEN, "con", {"OUTPUT DIRECTED TO SCREEN"}},
        {"com1", REFUSED, "com1", {"com1 IS NOT ACCEPTABLE"}},
        {"a|b.txt",
         REFUSED,
         "con",
         {"CHARACTER | NOT ALLOWED IN FILENAME a|b.txt", "OUTPUT FILE NAME?", "OUTPUT DIRECTED TO SCREEN"}},
        {"sub.dat\\", REFUSED, "con", {"NO FILENAME", "OUTPUT FILE NAME?", "OUTPUT DIRECTED TO SCREEN"}},
    };
    for (const NAME_CASE& c : cases) {
        SCOPED_TRACE(c.TYPED);
        RESET_TEST_STATE();
        INPUT_NAME = DIR + "\\data.dat";
        // y to OVERWRITE where it is asked; after a refused name Enter means the screen.
        TYPE_LINES({c.TYPED, c.LINES.size() > 1 && c.LINES[1] == "OUTPUT FILE NAME?" ? "" : "y", "", ""});
        TEXT name;
        bool ok = false;
        ASSERT_EQ(RUN_PROGRAM_PIECE([&] { ASK_OUTPUT_NAME(name, ok); }), -1);
        EXPECT_EQ(ok, c.WHAT != REFUSED || c.NAME == "con");
        EXPECT_EQ(name, WITH_DIR(c.NAME));
        std::string expected = "OUTPUT FILE NAME? " + c.TYPED;
        for (const std::string& line : c.LINES) expected += "\n" + WITH_DIR(line);
        EXPECT_EQ(UNWRAPPED(), expected);
    }
    // The question creates nothing.
    EXPECT_EQ(access((FOLDER.PATH + "/new report.txt").c_str(), F_OK), -1);
}

TEST_F(NameOutcomes, DirectoryListing) {
    struct LIST_CASE {
        std::string MASK;
        std::vector<std::string> ENTRIES;  // each as listed, with its flags
    } cases[] = {
        {"measurements 2026.dat", {"measurements 2026.dat"}},
        {"con*.*", {"con.dat"}},
        {"con", {}},  // a file called "con" is looked for, and there is none
        {"aux.*", {"aux.txt"}},
        {"*.lst", {"lpt1.lst"}},
        {"sub.dat\\*.*", {".d", "..d", "prn"}},
        {"tab*.*", {"tabCHR(9)name.dat"}},
        {"Results*.*", {"Results Q4.txt"}},
        {"fifteen-char.*", {"fifteen-char.aa", "fifteen-char.ab"}},  // 15 characters: never run together
    };
    for (const LIST_CASE& c : cases) {
        SCOPED_TRACE(c.MASK);
        RESET_TEST_STATE();
        TYPE_LINES({c.MASK, "0"});
        ASSERT_EQ(RUN_PROGRAM_PIECE([] { DIRECTORY_LISTING(); }), -1);
        const std::string shown = SHOWN();
        // Entries follow the "Directory using mask" line, each followed by a blank.
        std::size_t at = shown.find("Directory using mask ");
        ASSERT_NE(at, std::string::npos) << shown;
        at = shown.find('\n', at) + 1;
        std::size_t summary = shown.rfind('\n', shown.find(" files, ", at));
        std::string listed = summary < at ? std::string() : shown.substr(at, summary - at);
        std::string expected;
        for (const std::string& entry : c.ENTRIES) {
            std::size_t width = (entry.size() / 15 + 1) * 15;
            expected += entry + std::string(width - entry.size(), ' ');
        }
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        EXPECT_EQ(listed.substr(0, listed.find('\n')), expected) << shown;
    }
}

// In a folder deeper than a full path can show, no name is taken for a
// shorter one: each place says why and asks again.
TEST_F(NameOutcomes, AFolderTooDeepToNameIsSaid) {
    const std::string part(120, 'f');
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(mkdir(part.c_str(), 0755), 0);
        ASSERT_EQ(chdir(part.c_str()), 0);
    }
    const std::string LINE = "FULL PATH OF x.dat LONGER THAN 255 CHARACTERS";
    RESET_TEST_STATE();
    TYPE_LINES({"x.dat", "c:\\dev\\null"});
    TEXT name;
    bool ok = true;
    ASSERT_EQ(RUN_PROGRAM_PIECE([&] { ASK_INPUT_NAME(name, ok); }), -1);
    EXPECT_EQ(SHOWN(), "INPUT FILE NAME? x.dat\n" + LINE +
                           "\nINPUT FILE NAME? c:\\dev\\null\nFILE c:\\dev\\null CANNOT BE READ");

    RESET_TEST_STATE();
    TYPE_LINES({"x.dat", ""});
    ASSERT_EQ(RUN_PROGRAM_PIECE([&] { ASK_OUTPUT_NAME(name, ok); }), -1);
    EXPECT_EQ(SHOWN(), "OUTPUT FILE NAME? x.dat\n" + LINE + "\nOUTPUT FILE NAME?\nOUTPUT DIRECTED TO SCREEN");

    RESET_TEST_STATE();
    TYPE_LINES({"x.dat", "0"});
    ASSERT_EQ(RUN_PROGRAM_PIECE([] { DIRECTORY_LISTING(); }), -1);
    EXPECT_NE(SHOWN().find("FULL PATH OF X.DAT LONGER THAN 255 CHARACTERS"), std::string::npos) << SHOWN();
    EXPECT_EQ(SHOWN().find("Directory using mask"), std::string::npos) << SHOWN();
}
