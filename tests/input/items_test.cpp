// The value grammar, the character classes, the item splitter and the name
// rules, each checked on its own with the message it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "input/rows.h"
#include "support/input_fixture.h"

namespace {

// A row buffer holding the text.
ROW_BUFFER ROW_OF(const std::string& text) {
    // Every position of the buffer is blanked first, so characters past the text read as blanks;
    // the buffer is indexed from 1.
    ROW_BUFFER row;
    for (int i = 1; i <= ROW_BUFFER::SIZE; i++) row[i] = ' ';
    for (std::size_t i = 0; i < text.size(); i++) row[static_cast<int>(i) + 1] = text[i];
    return row;
}

int LENGTH(const std::string& text) { return static_cast<int>(text.size()); }

// The data file name is set so that an error found in a file row shows the line "ERROR IN FILE
// c:\stat\data.dat" before its message.
class Items : public ::testing::Test {
protected:
    void SetUp() override {
        RESET_TEST_STATE();
        INPUT_NAME = "c:\\stat\\data.dat";
    }
};

}  // namespace

TEST_F(Items, NumberTextsAcceptedWithTheirValues) {
    struct CASE {
        const char* text;
        Real value;
    } cases[] = {
        {"12", 12},          {"+12", 12},        {"-3.5", -3.5L},   {".5", 0.5L}, {"-.5", -0.5L},
        {"5.", 5},           {"007", 7},         {"0", 0},          {"-0", 0},    {"-0.000", 0},
        {"123.25", 123.25L}, {"+0.125", 0.125L}, {"1000000", 1e6L},
    };
    for (const CASE& c : cases) {
        // The value starts far from any expected one, so the check sees the conversion write it.
        Real value = -99;
        bool ok = false;
        TEXT_TO_REAL(c.text, value, ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // "-0" equals 0 in the comparison above whatever its sign, so the sign bit is checked on its
    // own.
    Real value = 0;
    bool ok = false;
    TEXT_TO_REAL("-0", value, ok);
    EXPECT_FALSE(std::signbit(value)) << "minus zero must give a plain zero";
}

TEST_F(Items, NumberTextsRefusedWithZero) {
    const char* cases[] = {"",  "-",  ".",   "+-1", "1-2", "1.2.3", "1E5", "##",
                           "#", "1+", "--1", "+",   "..5", "1,5",   " 1"};
    for (const char* text : cases) {
        // Value and flag start opposite to the result, so a refused text is seen to set the flag
        // false and the value to zero. Exponents, commas, a leading blank, and a sign or a point
        // standing alone are all refused.
        Real value = 7;
        bool ok = true;
        TEXT_TO_REAL(text, value, ok);
        EXPECT_FALSE(ok) << '"' << text << '"';
        EXPECT_EQ(value, 0) << text;
    }
}

TEST_F(Items, ThirtyEightIntegerDigitsAreTheLimit) {
    // A sign or a fraction does not count toward the 38 digits: 38 nines pass with either sign and
    // with ".5" behind them, while 39 digits fail.
    const std::string nines38(38, '9');
    struct CASE {
        std::string text;
        bool ok;
    } cases[] = {
        {nines38, true},
        {"-" + nines38, true},
        {"+" + nines38 + ".5", true},
        {"1" + std::string(37, '0'), true},
        {std::string(39, '9'), false},
        {"-" + std::string(39, '1'), false},
        {"0." + std::string(200, '5'), true},  // fraction digits are not limited
    };
    for (const CASE& c : cases) {
        Real value = 0;
        bool ok = !c.ok;
        TEXT_TO_REAL(c.text, value, ok);
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    Real value = 0;
    bool ok = false;
    // The value 1E37 is compared after division by 1E37, so the tolerance scales with the size of
    // the value.
    TEXT_TO_REAL("1" + std::string(37, '0'), value, ok);
    EXPECT_NEAR(static_cast<double>(value / 1e37L), 1.0, 1e-15);
    // Two hundred fives after the point give 0.555..., which is 5/9.
    TEXT_TO_REAL("0." + std::string(200, '5'), value, ok);
    EXPECT_NEAR(static_cast<double>(value), 5.0 / 9.0, 1e-15);
}

// In a name row, blanks and commas separate names and at least one letter is needed. An
// observation row refuses letters in either case and reports them as capitals, as "1 a" shows with
// A. Control characters are reported as CHR(n), so tab is CHR(9) and bell is CHR(7). The row
// holding a NUL is built with an explicit length so that the NUL does not end the literal.
TEST_F(Items, RowCharactersOfNamesAndObservations) {
    struct CASE {
        bool observation;
        std::string row;
        bool ok;
        const char* message;  // the line after the file line, "" when none
    } cases[] = {
        {false, "X1 X2,Y", true, ""},
        {false, "X 1", true, ""},
        {false,
         "\x8E"
         "A \x8F"
         "B \x99",
         true, ""},  // the national letters are letters
        {false, "1 2 3", false, "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"},
        {false, ", ,", false, "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"},
        {false, "X_1", false, "ILLEGAL CHARACTER _"},
        {false, "X-1", false, "ILLEGAL CHARACTER -"},
        {false, "A#", false, "ILLEGAL CHARACTER #"},
        {false, "A\tB", false, "ILLEGAL CHARACTER CHR(9)"},
        {false, "\x84", false, "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"},
        {true, "1 -2.5,+3 # .5", true, ""},
        {true, "1.5E3", false, "ILLEGAL CHARACTER E"},
        {true, "1 A", false, "ILLEGAL CHARACTER A"},
        {true, "1 a", false, "ILLEGAL CHARACTER A"},  // shown as the capital it always was
        {true, "1 \x84", false, "ILLEGAL CHARACTER \x8E"},
        {true, "1;2", false, "ILLEGAL CHARACTER ;"},
        {true, "?", false, "ILLEGAL CHARACTER ?"},
        {true, std::string("1\0", 2) + "2", false, "ILLEGAL CHARACTER CHR(0)"},
        {true, "1\a2", false, "ILLEGAL CHARACTER CHR(7)"},
    };
    // Every row is checked twice, once as a file row and once as a typed row.
    for (bool fromFile : {true, false}) {
        for (const CASE& c : cases) {
            MEMORY_CONSOLE_RESET();
            ROW_BUFFER row = ROW_OF(c.row);
            bool ok = !c.ok;
            CHECK_ROW_CHARS(fromFile, c.observation, row, LENGTH(c.row), ok);
            EXPECT_EQ(ok, c.ok) << c.row;
            std::string expected;
            // A file row's error is preceded by the line that names the file; a typed row shows
            // the message alone.
            if (!c.ok)
                expected = (fromFile ? "ERROR IN FILE c:\\stat\\data.dat\n" : "") + std::string(c.message);
            EXPECT_EQ(SHOWN(), expected) << c.row;
        }
    }
}

// Blanks and commas both separate items, and a run of separators, or one at either end, makes no
// empty item.
TEST_F(Items, SplittingIntoItems) {
    struct CASE {
        std::string row;
        std::vector<std::string> items;
    } cases[] = {
        {"X1,X2,,X3", {"X1", "X2", "X3"}},
        {"X1 , X2 X3", {"X1", "X2", "X3"}},
        {"X1,X2,", {"X1", "X2"}},
        {",, X1", {"X1"}},
        {"X1 X2,X3", {"X1", "X2", "X3"}},
        {"", {}},
        {" , ", {}},
        {"1 # -2.5", {"1", "#", "-2.5"}},
    };
    for (const CASE& c : cases) {
        ROW_BUFFER row = ROW_OF(c.row);
        // The count starts at -1 so that an empty row is seen to set it to 0.
        int count = -1;
        bool ok = false;
        ROW_ITEM_LIST items;
        SPLIT_ITEMS(true, row, LENGTH(c.row), count, items, ok);
        ASSERT_TRUE(ok) << c.row;
        ASSERT_EQ(count, static_cast<int>(c.items.size())) << c.row;
        for (int i = 1; i <= count; i++) EXPECT_EQ(items[i], c.items[i - 1]) << c.row;
    }
}

TEST_F(Items, TwentyFiveItemsAtMost) {
    std::string row25;
    // There are 25 items, each followed by a blank: "A1 A2 ... A25 ".
    for (int i = 1; i <= 25; i++) row25 += "A" + std::to_string(i) + " ";
    struct CASE {
        bool fromFile;
        std::string row;
        bool ok;
    } cases[] = {
        {true, row25 + ",", true},
        {true, row25 + "A26", false},
        {false, row25 + "A26", false},
    };
    // A trailing comma adds no item, so row25 followed by "," keeps 25 items. A 26th item fails
    // whether the row came from the file or was typed.
    for (const CASE& c : cases) {
        MEMORY_CONSOLE_RESET();
        ROW_BUFFER row = ROW_OF(c.row);
        int count = 0;
        bool ok = !c.ok;
        ROW_ITEM_LIST items;
        SPLIT_ITEMS(c.fromFile, row, LENGTH(c.row), count, items, ok);
        EXPECT_EQ(ok, c.ok) << c.row;
        if (c.ok) {
            EXPECT_EQ(count, 25);
            EXPECT_EQ(items[25], "A25");
            EXPECT_EQ(SHOWN(), "");
        } else {
            EXPECT_EQ(SHOWN(), (c.fromFile ? "ERROR IN FILE c:\\stat\\data.dat\n" : "") +
                                   std::string("NUMBER OF ITEMS ON A ROW IS LIMITED TO 25"));
        }
    }
}

TEST_F(Items, TheEndMarkStaysInsideTheLongestRow) {
    std::string text(MAX_ROW_CHARS, '1');
    // The text has ones at the odd positions and commas at the even ones. Its first 49 characters
    // hold 25 ones and 24 commas, the most items a row takes, and the last item ends on the row's
    // last character.
    for (int i = 2; i <= MAX_ROW_CHARS; i += 2) text[i - 1] = ',';
    ROW_BUFFER row = ROW_OF(text.substr(0, 49));
    int count = 0;
    bool ok = false;
    ROW_ITEM_LIST items;
    SPLIT_ITEMS(true, row, 49, count, items, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 25);
    // One item that fills the whole row length must be read to its last character and no further.
    row = ROW_OF(std::string(MAX_ROW_CHARS, '7'));
    SPLIT_ITEMS(true, row, MAX_ROW_CHARS, count, items, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(items[1].size(), static_cast<std::size_t>(MAX_ROW_CHARS));
}

// A length one past the buffer is refused as a program failure: the two failure lines appear,
// there is one beep, and RUN_PROGRAM_PIECE returns 0.
TEST_F(Items, ARowLengthBeyondTheBufferIsAProgramFailure) {
    ROW_BUFFER row = ROW_OF("1");
    int count = 0;
    bool ok = true;
    ROW_ITEM_LIST items;
    INPUT_FROM_FILE = true;
    EXPECT_EQ(RUN_PROGRAM_PIECE([&] { SPLIT_ITEMS(true, row, MAX_ROW_CHARS + 1, count, items, ok); }), 0);
    EXPECT_EQ(SHOWN(), "PROGRAM FAILURE\nPLEASE DOCUMENT THE DETAILS AND NOTIFY THE AUTHOR");
    EXPECT_EQ(SCREEN.BEEPS, 1);
}

TEST_F(Items, NameRules) {
    struct CASE {
        std::vector<std::string> names;
        const char* message;  // "" when accepted
    } cases[] = {
        {{"X1", "X2", "Y"}, ""},
        {{"ABCDEFGHIJ"}, ""},
        {{"ABCDEFGHIJK"}, "OVER 10 CHARACTERS IN ABCDEFGHIJK"},
        {{"A", "B23456789012", "C"}, "OVER 10 CHARACTERS IN B23456789012"},
        {{"X1", "X2", "X1"}, "DUPLICATE NAME X1"},
        {{"A", "B", "B", "A"}, "DUPLICATE NAME A"},
        {{"END"}, "Name END is reserved"},
        {{"LOPPU"}, "Name LOPPU is reserved"},
        {{"N"}, "Name N is reserved"},
        {{"X", "N", "END"}, "Name END is reserved"},  // table order first
        {{"REGRESSED"}, "Name REGRESSED is reserved"},
        {{"RESIDUALS"}, "Name RESIDUALS is reserved"},
        {{"REGRESSED1"}, "Name REGRESSED1 is reserved"},
        {{"RESIDUAL", "N"}, "Name N is reserved"},
        {{"NN", "ENDX", "RESIDUA", "REGRESSE", "XEND"}, ""},
    };
    // The checks run in order, each only after the one before it passed, so the message shown is
    // that of the first rule broken: over 10 characters, then duplicates, then reserved names. In
    // the case "A B B A" the message names A, so each name is compared with all later names before
    // the next name is taken. In the case "X N END" the message names END before N. Only exact
    // names are reserved: NN, ENDX, RESIDUA, REGRESSE and XEND pass, and "RESIDUAL N" fails only
    // on N.
    for (const CASE& c : cases) {
        MEMORY_CONSOLE_RESET();
        ROW_ITEM_LIST items;
        int count = static_cast<int>(c.names.size());
        for (int i = 1; i <= count; i++) items[i] = c.names[i - 1];
        NAME_LIST names;
        bool ok = false;
        STORE_NAMES(items, count, names, ok);
        if (ok) CHECK_DUPLICATES(names, count, ok);
        if (ok) CHECK_RESERVED(names, count, ok);
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
        EXPECT_EQ(SHOWN(), c.message);
        // The stored names are compared only when the list was accepted.
        if (!ok) continue;
        for (int i = 1; i <= count; i++) EXPECT_EQ(names[i], c.names[i - 1]);
    }
}

TEST_F(Items, ValuesOfAnObservationRow) {
    struct CASE {
        int nvars;
        std::vector<std::string> items;
        const char* message;
    } cases[] = {
        {3, {"1", "2.5", "-3"}, ""},
        {3, {"#", "2", "3"}, ""},
        {3, {"1", "2"}, "EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION"},
        {2, {"1", "2", "3"}, "EXACTLY 2 VALUES NOW REQUIRED IN AN OBSERVATION"},
        {12, {"1"}, "EXACTLY 12 VALUES NOW REQUIRED IN AN OBSERVATION"},
        {2, {"#1", "2"}, "ILLEGAL REAL VALUE #1"},
        {2, {"1", "1-2"}, "ILLEGAL REAL VALUE 1-2"},
        {2, {"1", "##"}, "ILLEGAL REAL VALUE ##"},
        {1, {std::string(39, '9')}, "ILLEGAL REAL VALUE 999999999999999999999999999999999999999"},
    };
    // A row must hold exactly as many items as there are variables. "#" alone is a missing value,
    // while "#1" or "##" is an illegal value, and so is a 39 digit integer.
    for (const CASE& c : cases) {
        MEMORY_CONSOLE_RESET();
        ROW_ITEM_LIST items;
        int count = static_cast<int>(c.items.size());
        for (int i = 1; i <= count; i++) items[i] = c.items[i - 1];
        REAL_VARS values;
        values[1] = 42;  // a missing item leaves the earlier value
        BOOL_VARS missing;
        bool ok = false;
        PARSE_VALUES(c.nvars, count, items, values, missing, ok);
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
        EXPECT_EQ(SHOWN(), c.message);
        if (!ok) continue;
        for (int i = 1; i <= count; i++) {
            EXPECT_EQ(missing[i], c.items[i - 1] == "#");
            // Only the case with "#" first reaches this check, and the value at that position
            // keeps the 42 set before.
            if (c.items[i - 1] == "#") {
                EXPECT_EQ(values[i], 42);
            }
        }
    }
}

// The value of a number text is the step-by-step one: integer digits times
// ten plus the digit, decimals from the right each divided by ten, every
// step rounded as a real. Gathering whole numbers as an integer must not
// change a single bit of it.
TEST_F(Items, ValuesEqualTheStepByStepArithmetic) {
    // The lambda mirrors the expected conversion: integer digits are gathered as the value times
    // ten plus the digit, and fraction digits are taken from the last one back, each divided by
    // ten. A minus sign applies only to a nonzero result, so "-0" gives a plain zero.
    auto stepByStep = [](const std::string& text) {
        std::size_t first = (text[0] == '-' || text[0] == '+') ? 1 : 0;
        std::size_t dot = text.find('.');
        if (dot == std::string::npos) dot = text.size();
        Real whole = 0;
        for (std::size_t i = first; i < dot; i++) whole = whole * 10 + (text[i] - '0');
        Real fraction = 0;
        for (std::size_t i = text.size(); i > dot + 1; i--)
            fraction = fraction / 10 + (text[i - 1] - '0') / 10.0L;
        whole += fraction;
        return text[0] == '-' && whole != 0 ? -whole : whole;
    };
    // A fixed seed makes every run draw the same 20000 texts.
    unsigned long state = 20261213;
    auto next = [&state](unsigned bound) {
        state = state * 6364136223846793005UL + 1442695040888963407UL;
        // The high bits of the state are used, since the low bits of such a generator repeat with
        // short periods.
        return static_cast<unsigned>((state >> 33) % bound);
    };
    for (int k = 0; k < 20000; k++) {
        std::string text = next(3) == 0 ? "-" : "";
        int integerDigits = static_cast<int>(next(26));  // across the 19 digits an integer holds
        for (int i = 0; i < integerDigits; i++) text += static_cast<char>('0' + next(10));
        int decimals = static_cast<int>(next(13));
        // A point is written when there are decimals or no integer digits, and then at least one
        // decimal follows, so every text holds a digit. With no integer digits and no decimals
        // drawn, the text is a point and one digit, like ".7".
        if (decimals > 0 || integerDigits == 0) text += '.';
        for (int i = 0; i < decimals || (integerDigits == 0 && i == 0); i++)
            text += static_cast<char>('0' + next(10));
        Real value = 0;
        bool ok = false;
        TEXT_TO_REAL(text, value, ok);
        ASSERT_TRUE(ok) << text;
        Real want = stepByStep(text);
        // The first ten bytes of each value are compared, so the two must agree bit for bit there;
        // a plain equality test would let 0 and -0 pass as the same.
        ASSERT_EQ(std::memcmp(&value, &want, 10), 0) << text;
    }
}

// Fractions of up to three digits come from a table: every one of them, in
// each of its lengths and after integer parts up to the longest an integer
// holds, gives the step-by-step value to the bit.
TEST_F(Items, ShortFractionsEqualTheStepByStepArithmetic) {
    // The integer parts run from none, or a sign alone, up to 19 digits; with the empty part the
    // texts read like ".5".
    const char* wholes[] = {"", "0", "-", "+", "7", "-000123", "9999999999999999999", "-1234567890123456789"};
    for (const char* whole : wholes) {
        for (int places = 1; places <= 3; places++) {
            int limit = places == 1 ? 10 : places == 2 ? 100 : 1000;
            for (int digits = 0; digits < limit; digits++) {
                char fraction[16];  // room for any int, as the compiler reckons
                // The digits are zero padded to their length: 7 in three places gives "007", so
                // ".007", ".07" and ".7" are all covered.
                std::snprintf(fraction, sizeof fraction, "%0*d", places, digits);
                std::string text = std::string(whole) + "." + fraction;
                std::size_t first = text[0] == '-' || text[0] == '+' ? 1 : 0;
                std::size_t dot = text.find('.');
                Real want = 0;
                for (std::size_t i = first; i < dot; i++) want = want * 10 + (text[i] - '0');
                Real part = 0;
                for (std::size_t i = text.size(); i > dot + 1; i--)
                    part = part / 10 + (text[i - 1] - '0') / 10.0L;
                want += part;
                if (text[0] == '-' && want != 0) want = -want;
                Real value = 1;
                bool ok = false;
                TEXT_TO_REAL(text, value, ok);
                ASSERT_TRUE(ok) << text;
                ASSERT_EQ(std::memcmp(&value, &want, 10), 0) << text;
            }
        }
    }
}

// A row of plain values read in one scan gives exactly what the character
// check and the item-by-item reading give; any other row is left to them
// untouched.
TEST_F(Items, PlainRowsReadInOneScanAsItemByItem) {
    struct CASE {
        const char* text;
        bool plain;
    } cases[] = {
        {"1 2.5 -3", true},
        {"844.39,455.77,,505.91,", true},
        {"  7  8 9 ", true},
        {"# 2,#", true},
        {"-0.000 +.5 5.", true},
        {"1234567890123456789 -0.999 007.250", true},
        {"99999999999999999999 1 2", false},  // 20 integer digits
        {"1.2345 2 3", false},                // four places
        {"1 2", false},
        {"1 2 3 4", false},
        {"#1 2 3", false},
        {"1 2 ##", false},
        {"1 - 2", false},
        {". 1 2", false},
        {"1E3 1 2", false},
        {"1 2 3.4.5", false},
        {"1-2 3 4", false},
        {"1 2 3a", false},
        {"1\t2 3", false},
        {"1. 2.0 3.00", true},  // no decimal, one and two after the point
        {"0.999 -0.001 +9.9", true},
        {"-0 -0.0 -.000", true},  // a negative zero reads as zero
        {"9999999999999999999.999 -9999999999999999999.999 0000000000000000000.5", true},
        {"18446744073709551615 1 2", false},  // 20 digits, the largest integer
        {"9.9995 1 2", false},
        {"1.0000 1 2", false},
        {"1.23a 2 3", false},
        {"1.2a 2 3", false},
        {"1.a 2 3", false},
        {"1 2 3.", true},
        {"1 2 3.1234", false},
        {"1 2 .", false},
        {"1 2 -.", false},
    };
    // The one-scan reading must either return the same values and missing marks as the character
    // check followed by the item reading, or decline and change nothing. It writes nothing to the
    // screen in either case. By the table, a plain row has exactly three items, at most 19 integer
    // digits and three decimals, a bare point only after an integer digit, and "#" alone for a
    // missing value. So "1.0000" is declined for its fourth place even though it is zero, and "1 2
    // 3." is plain while "1 2 ." is not.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        ROW_BUFFER row = ROW_OF(text);
        REAL_VARS values, valuesBefore;
        BOOL_VARS missing, missingBefore;
        for (int i = 1; i <= 3; i++) {
            // The values start at 41 to 43, none marked missing.
            values[i] = valuesBefore[i] = 40 + i;  // a missing value keeps what was there
            missing[i] = missingBefore[i] = false;
        }
        // These copies feed the item-by-item reading, so both readings start from the same values.
        REAL_VARS valuesByItems = values;
        BOOL_VARS missingByItems = missing;
        MEMORY_CONSOLE_RESET();
        bool ok = TAKE_PLAIN_VALUES(row, LENGTH(text), 3, values, missing);
        EXPECT_EQ(ok, c.plain);
        EXPECT_EQ(SHOWN(), "");
        bool okByItems = false;
        CHECK_ROW_CHARS(true, true, row, LENGTH(text), okByItems);
        if (okByItems)
            SPLIT_AND_PARSE_VALUES(true, row, LENGTH(text), 3, valuesByItems, missingByItems, okByItems);
        // A row that the scan accepts must also pass the slower reading.
        if (c.plain) {
            EXPECT_TRUE(okByItems);
        }
        for (int i = 1; i <= 3; i++) {
            // When the scan declines, the values and marks must be as they were before it.
            const Real& want = ok ? valuesByItems[i] : valuesBefore[i];
            EXPECT_EQ(std::memcmp(&values[i], &want, 10), 0) << i;
            EXPECT_EQ(missing[i], ok ? missingByItems[i] : missingBefore[i]) << i;
        }
    }
}

// A full row of the store's variables reads in one scan; one item more is
// left to the reading item by item, with nothing changed.
TEST_F(Items, PlainRowsOfTheStoresWidth) {
    std::string full;
    // MAX_VARS items "1.5 2.5 ...", each followed by a blank; with "7" behind them the row holds
    // one item more than there are variables.
    for (int i = 1; i <= MAX_VARS; i++) full += std::to_string(i) + ".5 ";
    for (const std::string& text : {full, full + "7"}) {
        ROW_BUFFER row = ROW_OF(text);
        REAL_VARS values;
        BOOL_VARS missing;
        for (int i = 1; i <= MAX_VARS; i++) values[i] = -1;
        bool ok = TAKE_PLAIN_VALUES(row, LENGTH(text), MAX_VARS, values, missing);
        EXPECT_EQ(ok, text == full);
        // When the row is accepted, item i holds i + 0.5; when it is declined, every value keeps
        // -1.
        for (int i = 1; i <= MAX_VARS; i++) EXPECT_EQ(values[i], ok ? i + 0.5L : -1) << i;
    }
}

// An observation row read in place gives what its items as texts give:
// the same values, missing marks and messages.
TEST_F(Items, RowReadInPlaceEqualsItsItems) {
    // The rows mix plain rows, missing values, wrong item counts and illegal values.
    const char* rows[] = {
        "1 2.5 -3", "# 2,,3", " 7  8 9 ",   "1 2",         "1 2 3 4",
        "1 #1 2",   "1 - 2",  ".5 -.5 +0.", "0.125 1E3 2", "1 2 3.4.5",
    };
    for (const char* text : rows) {
        SCOPED_TRACE(text);
        ROW_BUFFER row = ROW_OF(text);
        int count = 0;
        ROW_ITEM_LIST items;
        REAL_VARS valuesFromItems, valuesInPlace;
        BOOL_VARS missingFromItems, missingInPlace;
        bool okFromItems = false, okInPlace = false;
        // The screen is cleared before each reading, so the messages of the two readings can be
        // compared.
        MEMORY_CONSOLE_RESET();
        SPLIT_ITEMS(true, row, LENGTH(text), count, items, okFromItems);
        if (okFromItems) PARSE_VALUES(3, count, items, valuesFromItems, missingFromItems, okFromItems);
        std::string shownFromItems = SHOWN();
        MEMORY_CONSOLE_RESET();
        SPLIT_AND_PARSE_VALUES(true, row, LENGTH(text), 3, valuesInPlace, missingInPlace, okInPlace);
        EXPECT_EQ(SHOWN(), shownFromItems);
        ASSERT_EQ(okInPlace, okFromItems);
        // The loop runs only when both readings accepted the row, and values at missing positions
        // are not compared.
        for (int i = 1; okInPlace && i <= 3; i++) {
            EXPECT_EQ(missingInPlace[i], missingFromItems[i]);
            if (!missingInPlace[i]) {
                EXPECT_EQ(valuesInPlace[i], valuesFromItems[i]);
            }
        }
    }
}
