// The report channel and the operations through which every report section
// writes.
#include "report/report.h"

#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/doswrite.h"
#include "platform/halt.h"
#include "report/filenames.h"
#include "report/format.h"
#include "report/settings.h"

namespace {

bool OPEN = false;
bool TO_FILE = false;
REPORT_FILE CHANNEL;
// The output name with the letter case the user typed: a new file gets it,
// while the messages show the lower-case name.
TEXT TYPED_NAME;
// A full row of items already starts the next line with its margin; the
// section's next line asks for the margin again, and must not get it twice.
bool MARGIN_WRITTEN = false;

// At any end of the program the report is closed first, so that every line
// written so far is on disk (or reaches the spooler).
void CLOSE_AT_END() {
    bool ok = true;
    CLOSE_REPORT(ok);
    // A printer report refused now is kept in a file: the user must hear where.
    if (!ok && CHANNEL.SPOOL_REFUSED) CON_WRITELN(CLOSE_FAILURE_LINE());
}

// The report on the screen: apart, so that the writing into a file stays small.
[[gnu::noinline]] void WRITE_ON_SCREEN(std::string_view text) { CON_WRITE(TEXT(text)); }

void HEADER_LINE(const TEXT& text) {
    MARGIN();
    WRITE_REPORT(text);
    END_REPORT_LINE();
}

}  // namespace

void OPEN_REPORT(bool toFile, const TEXT& name, bool& ok) {
    bool closed = true;
    CLOSE_REPORT(closed);
    ok = true;
    TO_FILE = toFile;
    MARGIN_WRITTEN = false;
    if (toFile) REPORT_OPEN(CHANNEL, DOS_SAME_NAME(TYPED_NAME, name) ? TYPED_NAME : name, ok);
    if (!ok) return;
    OPEN = true;
    ADD_END_HANDLER(CLOSE_AT_END);
}

void CLOSE_REPORT(bool& ok) {
    ok = true;
    if (!OPEN) return;
    OPEN = false;
    MARGIN_WRITTEN = false;
    if (TO_FILE) REPORT_CLOSE(CHANNEL, ok);
}

bool REPORT_IS_OPEN() { return OPEN; }

void WRITE_REPORT(std::string_view text) {
    if (TO_FILE)
        REPORT_WRITE(CHANNEL, text);
    else
        WRITE_ON_SCREEN(text);
}

void END_REPORT_LINE() {
    if (TO_FILE)
        REPORT_END_LINE(CHANNEL);
    else
        CON_WRITELN();
    MARGIN_WRITTEN = false;
}

void CHECK_REPORT() {
    if (TO_FILE && !REPORT_STATUS_OK(CHANNEL)) DEVICE_ERROR_HALT();
}

void MARGIN() {
    if (LEFT_MARGIN > 0 && !MARGIN_WRITTEN) WRITE_REPORT(TEXT(static_cast<size_t>(LEFT_MARGIN), ' '));
    MARGIN_WRITTEN = true;
    CHECK_REPORT();
}

void PAGE_HEADER(const TEXT& title, const TEXT& stamp) {
    if (FORMFEED_PAGES) {
        HEADER_LINE("\f");
    } else {
        for (int i = 1; i <= 4; i++) HEADER_LINE("");
    }
    HEADER_LINE(DISPLAY_TITLE + " for PC compatibles");
    HEADER_LINE(stamp);
    HEADER_LINE(UPCASE_TEXT(INPUT_NAME));
    if (!title.empty()) HEADER_LINE(title);
    CHECK_REPORT();
}

void REPORT_LINE(std::string_view text, int& lineCount) {
    MARGIN();
    WRITE_REPORT(text);
    END_REPORT_LINE();
    CHECK_REPORT();
    COUNT_SCREEN_LINE(lineCount);
}

void REPORT_ITEM(int index, std::string_view text, int& lineCount) {
    WRITE_REPORT(text);
    if (index % COLUMNS_PER_ROW == 0) {
        END_REPORT_LINE();
        MARGIN();
        COUNT_SCREEN_LINE(lineCount);
    }
    CHECK_REPORT();
}

void REPORT_ITEMS(int first, int last, std::string_view line, const int ends[], int& lineCount) {
    // No write can happen, and so fail, before the last piece: one check
    // after them all finds what a check after each would.
    if (TO_FILE && REPORT_TAKES_AT_ONCE(CHANNEL, line.size())) {
        REPORT_ITEM(last, line, lineCount);
        return;
    }
    int start = 0;
    for (int i = first; i <= last; i++) {
        int end = ends[i - first];
        REPORT_ITEM(i, line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                    lineCount);
        start = end;
    }
}

void END_ITEM_ROW(int count, bool toReport, int& lineCount) {
    if (count % COLUMNS_PER_ROW == 0) return;
    // On the console the report and the screen are one, so either choice
    // ends the report's line there.
    if (toReport || !TO_FILE) {
        END_REPORT_LINE();
        CHECK_REPORT();
    } else {
        CON_WRITELN();
    }
    COUNT_SCREEN_LINE(lineCount);
}

void LABELLED_REAL(const TEXT& label, Real value, int labelWidth, int width, int decimals) {
    MARGIN();
    WRITE_REPORT(PAD_RIGHT(labelWidth, label) + "= " + REAL_FIELD(value, width, decimals));
    END_REPORT_LINE();
    CHECK_REPORT();
}

void LABELLED_INT(const TEXT& label, long value, int labelWidth, int width) {
    MARGIN();
    WRITE_REPORT(PAD_RIGHT(labelWidth, label) + "= " + PAD_LEFT(width, INT_TEXT(value)));
    END_REPORT_LINE();
    CHECK_REPORT();
}

void REMEMBER_TYPED_OUTPUT_NAME(const TEXT& fullName) { TYPED_NAME = fullName; }

void WRITTEN_NOTICE(bool toFile, const TEXT& what) {
    // What the screen calls written is on disk, and a full disk is told at
    // the section that met it.
    if (TO_FILE && OPEN) {
        REPORT_WRITE_OUT(CHANNEL);
        CHECK_REPORT();
    }
    if (toFile && !IS_PRINTER_NAME(OUTPUT_NAME)) CON_WRITELN(what + " WRITTEN TO FILE " + OUTPUT_NAME);
}

TEXT CLOSE_FAILURE_LINE() {
    if (!CHANNEL.SPOOL_REFUSED) return "DISK FULL(?), FILE MAY BE TRUNCATED";
    if (CHANNEL.KEPT_NAME.empty()) return "THE PRINT SPOOLER REFUSED THE REPORT";
    return "THE PRINT SPOOLER REFUSED THE REPORT, KEPT IN FILE " + LOWCASE_TEXT(CHANNEL.KEPT_NAME);
}

void FILE_READY_NOTICE(const TEXT& name) {
    if (IS_DEVICE_NAME(name) && LOWCASE_TEXT(name) != "nul") return;
    if (DOS_IS_HOST_DEVICE(name)) return;  // a device reached by its path has no size
    CON_WRITELN("FILE " + name + " READY, SIZE " + INT_TEXT(FILE_SIZE(name)) + " BYTES");
}

void DEVICE_ERROR_HALT() {
    BEEP();
    CON_WRITELN("I/O error: Device not ready or is full");
    PROGRAM_END(0);
}
