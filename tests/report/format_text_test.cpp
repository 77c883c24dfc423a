// Field fitters, letter case, clock texts, bell and keyboard flush.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory_console.h"
#include "report/format.h"
#include "support/memory_session.h"

TEST(FieldFitters, FitFieldRightAlignsOrStars) {
    struct CASE {
        TEXT TEXT_IN;
        int WIDTH;
        TEXT EXPECTED;
    };
    const CASE cases[] = {
        {"SALES", 12, "       SALES"},
        {"ABCDEFGHIJKLM", 12, "************"},  // 13 characters do not fit
        {"ABCDEFGHIJKL", 12, "ABCDEFGHIJKL"},
        {"missing", 12, "     missing"},
        {"", 3, "   "},
        {"X", 0, ""},
        {"X", -4, ""},
        {"", -4, ""},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(FIT_FIELD(c.TEXT_IN, c.WIDTH), c.EXPECTED) << c.TEXT_IN << " in " << c.WIDTH;
}

TEST(FieldFitters, StarFieldMarksTheDecimalPoint) {
    struct CASE {
        TEXT TEXT_IN;
        int WIDTH;
        int DECIMALS;
        TEXT EXPECTED;
    };
    const CASE cases[] = {
        {"123456789.000", 12, 3, "********.***"},
        {"-12345678901234.5", 12, 3, "********.***"},
        {"123456789.0000", 13, 4, "********.****"},
        {"123", 2, 0, "*."},        // no decimals: the point closes the field
        {"3.560", 12, 3, "3.560"},  // fits: unchanged, no blanks added
        {"-9999999.999", 12, 3, "-9999999.999"},
        {"", 5, 2, ""},
        {"12", 1, 0, "."},
        {"12", 0, 0, ""},
        {"12", -3, 0, ""},  // a field of no width stays empty
    };
    for (const CASE& c : cases)
        EXPECT_EQ(STAR_FIELD(c.TEXT_IN, c.WIDTH, c.DECIMALS), c.EXPECTED) << c.TEXT_IN << " in " << c.WIDTH;
}

TEST(FieldFitters, PaddingNeverCuts) {
    const TEXT label40(40, 'L');
    EXPECT_EQ(PAD_LEFT(13, "VARIABLE"), "     VARIABLE");
    EXPECT_EQ(PAD_RIGHT(32, "F-VALUE"), "F-VALUE                         ");
    EXPECT_EQ(PAD_RIGHT(32, label40), label40);
    EXPECT_EQ(PAD_LEFT(32, label40), label40);
    EXPECT_EQ(PAD_LEFT(8, "overflow"), "overflow");
    EXPECT_EQ(PAD_LEFT(0, "x"), "x");
    EXPECT_EQ(PAD_RIGHT(-2, "x"), "x");
    EXPECT_EQ(MAX_INT(-3, 2), 2);
    EXPECT_EQ(MAX_INT(7, 7), 7);
}

TEST(LetterCase, NationalLettersGoUpButNotDown) {
    // 134 a with ring, 132 a with diaeresis, 148 o with diaeresis and their
    // capitals 143, 142, 153; 129 (u with diaeresis) is not one of them.
    EXPECT_EQ(UPCASE_TEXT("abc xyz 09 \x86\x84\x94"), "ABC XYZ 09 \x8F\x8E\x99");
    // Capitals and the character 129 are already upper case or have no capital in this mapping.
    // The brackets, braces, backquote and at sign, which sit next to the letter ranges in ASCII,
    // must not move.
    EXPECT_EQ(UPCASE_TEXT("\x8E\x8F\x99\x81{}`@[Z"), "\x8E\x8F\x99\x81{}`@[Z");
    // LOWCASE_TEXT maps only A to Z, so national capitals stay as they are. Upcasing followed by
    // lowcasing therefore does not give back a national small letter.
    EXPECT_EQ(LOWCASE_TEXT("ABC XYZ 09 \x8E\x8F\x99"), "abc xyz 09 \x8E\x8F\x99");
    EXPECT_EQ(LOWCASE_TEXT("\x86\x84[@]"), "\x86\x84[@]");
    TEXT all;
    // The text starts at code 1, so index ch - 1 holds character ch and every code up to 255 is
    // covered once.
    for (int ch = 1; ch < 256; ch++) all += static_cast<char>(ch);
    TEXT upper = UPCASE_TEXT(all);
    for (int ch = 1; ch < 256; ch++) {
        // Exactly the 26 small letters and the three national small letters may change; every
        // other code must come back unchanged.
        bool changes = (ch >= 'a' && ch <= 'z') || ch == 134 || ch == 132 || ch == 148;
        EXPECT_EQ(upper[ch - 1] != all[ch - 1], changes) << "character " << ch;
    }
}

TEST(Texts, TrimRightAndIntegerText) {
    EXPECT_EQ(TRIM_RIGHT("NAME \t\r\n"), "NAME");
    // The explicit length 5 keeps the NUL inside the text, so this case shows that a NUL before
    // the final blank is trimmed as well.
    EXPECT_EQ(TRIM_RIGHT(TEXT("A B\0 ", 5)), "A B");
    EXPECT_EQ(TRIM_RIGHT("   "), "");
    EXPECT_EQ(TRIM_RIGHT("X\xFF"), "X\xFF");  // 255 is above the blanks
    EXPECT_EQ(INT_TEXT(0), "0");
    EXPECT_EQ(INT_TEXT(-42), "-42");
    EXPECT_EQ(INT_TEXT(400), "400");
}

namespace {

// Each clock test starts from RESET_TEST_STATE and calls FREE_CLOCK afterwards, so a reading set
// with FIX_CLOCK is not seen by the next test.
struct ClockTexts : ::testing::Test {
    void SetUp() override { RESET_TEST_STATE(); }
    void TearDown() override { FREE_CLOCK(); }
};

// The caller gives the weekday, with 0 for Sunday as the cases show; it is not derived from the
// date.
CLOCK_READING MOMENT(int year, int month, int day, int weekday, int hour, int minute, int second,
                     int hundredths) {
    return CLOCK_READING{year, month, day, weekday, hour, minute, second, hundredths};
}

}  // namespace

// The date text joins the weekday abbreviation, the day without a leading zero, the full month
// name and the year with hyphens. The time text pads each part to two digits and drops the
// hundredths, so 23:59:59.99 shows as 23:59:59.
TEST_F(ClockTexts, DateAndTimeTexts) {
    struct CASE {
        CLOCK_READING AT;
        TEXT DATE;
        TEXT TIME;
    };
    const CASE cases[] = {
        {MOMENT(1991, 3, 1, 5, 9, 5, 7, 0), "Fri-1-March-1991", "09:05:07"},
        {MOMENT(1990, 12, 23, 0, 23, 59, 59, 99), "Sun-23-December-1990", "23:59:59"},
        {MOMENT(2024, 1, 6, 6, 0, 0, 0, 0), "Sat-6-January-2024", "00:00:00"},
    };
    for (const CASE& c : cases) {
        FIX_CLOCK(c.AT);
        EXPECT_EQ(DATE_TEXT(), c.DATE);
        EXPECT_EQ(TIME_TEXT(), c.TIME);
    }
    FIX_CLOCK(MOMENT(1991, 3, 1, 5, 12, 7, 45, 45));
    // Seconds since midnight with hundredths: 12*3600 + 7*60 + 45 = 43665, plus 45 hundredths
    // gives 43665.45.
    EXPECT_NEAR(static_cast<double>(CLOCK_SECONDS()), 43665.45, 1e-9);
    SHOW_DATE_TIME();
    // The date and time texts follow "DATE: " on the first screen row, separated by one blank.
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "DATE: Fri-1-March-1991 12:07:45");
}

// Each case's expected text is now minus start, plus a day when the clock passed midnight. Start
// 86399.50 and now 0.25 give 0.25 - 86399.50 + 86400 = 0.75. Start 43200 and now 43199.99 on the
// next day give 86399.99, shown as 23:59:59.99.
TEST_F(ClockTexts, ElapsedTimeAcrossMidnightAndHundredths) {
    struct CASE {
        Real START;
        CLOCK_READING NOW;
        TEXT EXPECTED;
    };
    const CASE cases[] = {
        {86399.50L, MOMENT(1991, 3, 2, 6, 0, 0, 0, 25), "00:00:00.75"},  // passed midnight
        {0.0L, MOMENT(1991, 3, 1, 5, 0, 12, 7, 45), "00:12:07.45"},
        {3600.99L, MOMENT(1991, 3, 1, 5, 2, 0, 1, 0), "01:00:00.01"},
        {43200.0L, MOMENT(1991, 3, 2, 6, 11, 59, 59, 99), "23:59:59.99"},
    };
    for (const CASE& c : cases) {
        FIX_CLOCK(c.NOW);
        EXPECT_EQ(ELAPSED_TEXT(c.START), c.EXPECTED) << static_cast<double>(c.START);
    }
    FIX_CLOCK(MOMENT(1991, 3, 1, 5, 0, 1, 40, 10));
    // Equal start and now give zero rather than a full day, so a day is added only for a negative
    // difference.
    EXPECT_EQ(ELAPSED_TEXT(CLOCK_SECONDS()), "00:00:00.00");  // no time at all, not a whole day
    // The state is reset so the screen is blank before SHOW_ELAPSED writes its row.
    RESET_TEST_STATE();
    FIX_CLOCK(MOMENT(1991, 3, 2, 6, 0, 0, 0, 25));
    SHOW_ELAPSED(86399.50L);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "ELAPSED: 00:00:00.75");
    EXPECT_EQ(WHERE_Y(), 1);  // no line end
}

// BEEP is only counted in SCREEN.BEEPS and writes nothing on the screen. FLUSH_KEYS drops the
// queued "yes\r", so READ_KEY sees only the key queued after it.
TEST_F(ClockTexts, BellAndKeyboardFlush) {
    BEEP();
    BEEP();
    EXPECT_EQ(SCREEN.BEEPS, 2);
    EXPECT_EQ(SCREEN_ROW_TEXT(1), "");
    MEMORY_KEYS("yes\r");
    FLUSH_KEYS();
    MEMORY_KEYS("n");
    EXPECT_EQ(READ_KEY(), 'n');  // only keys typed after the flush remain
}
