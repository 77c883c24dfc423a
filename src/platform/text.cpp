// Field fitters, letter case, clock texts, bell and keyboard flush.
#include "platform/text.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/console.h"

// Right-aligns the text in width columns; a longer text becomes width stars, so "12345" in width 3
// gives "***". A negative width makes every text too long, and the result is empty.
TEXT FIT_FIELD(const TEXT& text, int width) {
    if (static_cast<int>(text.size()) > width) return TEXT(width > 0 ? width : 0, '*');
    return TEXT(width - text.size(), ' ') + text;
}

// Returns a text that fits unchanged, without padding. A longer one becomes stars with a point at
// position width - decimals: width 8, decimals 3 gives "****.***". Decimals of 0 put the point
// last, and decimals of at least width leave no point.
TEXT STAR_FIELD(const TEXT& text, int width, int decimals) {
    if (static_cast<int>(text.size()) <= width) return text;
    TEXT stars(width > 0 ? width : 0, '*');
    int point = width - decimals;  // counted from 1
    if (point >= 1 && point <= width) stars[point - 1] = '.';
    return stars;
}

// Pads only; a text at least width long comes back whole and is never cut.
TEXT PAD_LEFT(int width, const TEXT& text) {
    if (static_cast<int>(text.size()) >= width) return text;
    return TEXT(width - text.size(), ' ') + text;
}

TEXT PAD_RIGHT(int width, const TEXT& text) {
    if (static_cast<int>(text.size()) >= width) return text;
    return text + TEXT(width - text.size(), ' ');
}

int MAX_INT(int a, int b) { return a > b ? a : b; }

char UPCASE_CHAR(char c) {
    // Compares as unsigned, so codes 128..255 stay above 127 and match the three code page 437
    // pairs instead of becoming negative chars.
    unsigned char ch = static_cast<unsigned char>(c);
    if (ch >= 'a' && ch <= 'z')
        ch = static_cast<unsigned char>(ch - 'a' + 'A');
    else if (ch == 134)
        ch = 143;
    else if (ch == 132)
        ch = 142;
    else if (ch == 148)
        ch = 153;
    return static_cast<char>(ch);
}

void UPCASE_IN_PLACE(TEXT& text) {
    for (char& c : text) c = UPCASE_CHAR(c);
}

TEXT UPCASE_TEXT(const TEXT& text) {
    TEXT out = text;
    UPCASE_IN_PLACE(out);
    return out;
}

// Lowers only A-Z, so the three extended pairs raised by UPCASE_CHAR stay upper case.
TEXT LOWCASE_TEXT(const TEXT& text) {
    TEXT out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TEXT TRIM_RIGHT(const TEXT& text) {
    std::size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= 32) n--;
    return text.substr(0, n);
}

TEXT INT_TEXT(long value) { return std::to_string(value); }

Real CLOCK_SECONDS() {
    CLOCK_READING r = READ_CLOCK();
    // Seconds since midnight with hundredths: 09:05:07.45 gives 32400 + 300 + 7 + 0.45 = 32707.45.
    return r.HOUR * 3600.0L + r.MINUTE * 60.0L + r.SECOND + r.HUNDREDTHS / 100.0L;
}

namespace {

const char* const MONTHS[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

// Keeps only the last two decimal digits, so 7 gives "07" and 123 gives "23".
TEXT TWO_DIGITS(long value) {
    TEXT text;
    text += static_cast<char>('0' + (value / 10) % 10);
    text += static_cast<char>('0' + value % 10);
    return text;
}

}  // namespace

TEXT DATE_TEXT() {
    CLOCK_READING r = READ_CLOCK();
    const TEXT days = "SunMonTueWedThuFriSat";
    // WEEKDAY 0 is Sunday, selecting a three-letter slice of days. MONTH counts from 1, hence the
    // - 1.
    return days.substr(3 * r.WEEKDAY, 3) + "-" + INT_TEXT(r.DAY) + "-" + MONTHS[r.MONTH - 1] + "-" +
           INT_TEXT(r.YEAR);
}

TEXT TIME_TEXT() {
    CLOCK_READING r = READ_CLOCK();
    return TWO_DIGITS(r.HOUR) + ":" + TWO_DIGITS(r.MINUTE) + ":" + TWO_DIGITS(r.SECOND);
}

TEXT ELAPSED_TEXT(Real start) {
    Real diff = CLOCK_SECONDS() - start;
    // A negative difference means midnight has passed, so one day is added. A start of 86390 and a
    // clock of 5.25 give -86384.75 + 86400 = 15.25, shown as "00:00:15.25".
    if (diff < 0) diff += 86400;
    Real whole = std::trunc(diff);
    // Rounds the fraction to the nearest hundredth by adding 0.5 before truncating.
    long hundredths = static_cast<long>(std::trunc((diff - whole) * 100 + 0.5L));
    long hours = static_cast<long>(std::trunc(whole / 3600));
    Real rest = whole - hours * 3600.0L;
    long minutes = static_cast<long>(std::trunc(rest / 60));
    long seconds = static_cast<long>(rest - minutes * 60.0L);
    return TWO_DIGITS(hours) + ":" + TWO_DIGITS(minutes) + ":" + TWO_DIGITS(seconds) + "." +
           TWO_DIGITS(hundredths);
}

void SHOW_DATE_TIME() { CON_WRITE("DATE: " + DATE_TEXT() + " " + TIME_TEXT()); }

void SHOW_ELAPSED(Real start) { CON_WRITE("ELAPSED: " + ELAPSED_TEXT(start)); }

void BEEP() { CON_WRITE("\a"); }

void FLUSH_KEYS() { FLUSH_KEYBOARD(); }
