/*
 * Checks the command-line parser and the fixed texts of the start-up screens against expected
 * results. A table of argument lists drives PARSE_SWITCHES. For every row the ok flag and the
 * message are compared, and only for rows that parse are the help and version flags, the column
 * count and both file names compared. Two further tests write the information screen with the
 * usage line, then the version reply and the long-options line, and check those texts.
 */
#include "program/startup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One command line and its expected outcome; columns, inputRecall and outputRecall are checked
// only when ok is true.
struct SWITCH_CASE {
    std::vector<const char*> params;
    bool ok;
    bool help;
    bool version;
    int columns;
    const char* inputRecall;
    const char* outputRecall;
    const char* message;
};

}  // namespace

// The rows show the parser's rules: columns default to 6, "/c$F" reads as 15 and "/c 7" as 7, and
// 0 or 16 is out of range. A later /i replaces an earlier one, and plain words such as "data.dat"
// or "?" are ignored. Any invalid switch clears ok, even after /h.
TEST(Switches, TableOfCommandLines) {
    const SWITCH_CASE cases[] = {
        {{}, true, false, false, 6, "", "", ""},
        {{"/c"}, true, false, false, 6, "", "", ""},
        {{"/c1"}, true, false, false, 1, "", "", ""},
        {{"/c15"}, true, false, false, 15, "", "", ""},
        {{"/C8"}, true, false, false, 8, "", "", ""},
        {{"/c$F"}, true, false, false, 15, "", "", ""},
        {{"/c 7"}, true, false, false, 7, "", "", ""},
        {{"/c0"},
         false,
         false,
         false,
         6,
         "",
         "",
         "\nKIRVANEL, (Ver. 1.9) 23-Dec-90\n\n/c switch value out of range [1..15]\n"},
        {{"/c16"},
         false,
         false,
         false,
         6,
         "",
         "",
         "\nKIRVANEL, (Ver. 1.9) 23-Dec-90\n\n/c switch value out of range [1..15]\n"},
        {{"/cx"}, false, false, false, 6, "", "", "Invalid switch /cx\n"},
        {{"/c5x"}, false, false, false, 6, "", "", "Invalid switch /c5x\n"},
        {{"/x"}, false, false, false, 6, "", "", "Invalid switch /x\n"},
        {{"/"}, false, false, false, 6, "", "", "Invalid switch /\n"},
        {{"/hello"}, true, true, false, 6, "", "", ""},
        {{"/H"}, true, true, false, 6, "", "", ""},
        {{"/i"}, true, false, false, 6, "", "", ""},
        {{"/iA.DAT", "/oOut.txt"}, true, false, false, 6, "A.DAT", "Out.txt", ""},
        {{"/ia.dat", "/ib.dat"}, true, false, false, 6, "b.dat", "", ""},
        {{"data.dat", "?"}, true, false, false, 6, "", "", ""},
        {{"/h", "/x"}, false, true, false, 6, "", "", "Invalid switch /x\n"},
        // The words of every Linux tool: the whole parameter, exactly; a bad
        // switch anywhere still ends the program before either is honoured.
        {{"--help"}, true, true, false, 6, "", "", ""},
        {{"--version"}, true, false, true, 6, "", "", ""},
        {{"--version", "/c4", "/ia.dat"}, true, false, true, 4, "a.dat", "", ""},
        {{"--help", "--version"}, true, true, true, 6, "", "", ""},
        {{"--version", "/x"}, false, false, true, 6, "", "", "Invalid switch /x\n"},
        {{"/c0", "--help"},
         false,
         false,
         false,
         6,
         "",
         "",
         "\nKIRVANEL, (Ver. 1.9) 23-Dec-90\n\n/c switch value out of range [1..15]\n"},
        {{"--HELP", "--Version", "-h", "--", "help"}, true, false, false, 6, "", "", ""},
        {{"/-help"}, false, false, false, 6, "", "", "Invalid switch /-help\n"},
    };
    for (const SWITCH_CASE& c : cases) {
        // Outputs start at values that most rows do not expect (columns 0, ok false), so a parser
        // that fails to set an output fails the row.
        bool help = false, version = false, ok = false;
        int columns = 0;
        TEXT in, out;
        std::string message;
        PARSE_SWITCHES(static_cast<int>(c.params.size()), c.params.data(), help, version, columns, in, out,
                       message, ok);
        // Failures are labelled with the first parameter, or "(none)" for the empty list.
        SCOPED_TRACE(c.params.empty() ? "(none)" : c.params[0]);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(message, c.message);
        // After a refusal only ok and the message are defined, so the other outputs are skipped.
        if (c.ok) {
            EXPECT_EQ(help, c.help);
            EXPECT_EQ(version, c.version);
            EXPECT_EQ(columns, c.columns);
            EXPECT_EQ(in, c.inputRecall);
            EXPECT_EQ(out, c.outputRecall);
        }
    }
}

TEST(Switches, InformationScreenAndUsage) {
    std::string out;
    // Both writers add to the same string in order. The three leading newlines come from the
    // screen and the final ']' comes from the usage line.
    INFO_SCREEN(out);
    USAGE_TEXT(out);
    EXPECT_EQ(out.substr(0, 3), "\n\n\n");
    EXPECT_NE(out.find("KIRVANEL: multiple regression, (Ver. 1.9)\n  23-Dec-90\n"), std::string::npos);
    EXPECT_NE(out.find("The maximum number of variables is 25. The maximum number of observations\n"
                       "is 400 (for each variable).\n"),
              std::string::npos);
    // The usage line must follow "question." directly, which checks the join between the screen
    // text and the usage text.
    EXPECT_NE(out.find("question.\nUsage: KIRVANEL [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]"),
              std::string::npos);
    EXPECT_EQ(out.back(), ']');
}

TEST(Switches, VersionReplyAndLongOptionsLine) {
    std::string out;
    VERSION_REPLY(out);
    EXPECT_EQ(out, "KIRVANEL, (Ver. 1.9) 23-Dec-90\n");
    // Cleared so that the exact comparison below sees only the long-options line.
    out.clear();
    LONG_OPTIONS_TEXT(out);
    EXPECT_EQ(out, "       KIRVANEL --help | --version");
}
