// The report channel REPORT: the console, or a file or DOS device, with the
// left margin, page headings, counted lines and rows of items, labelled
// value lines, the notices on the screen, and the stop on a failed write.
#pragma once

#include <string_view>

#include "platform/types.h"
#include "report/pagination.h"

// Binds REPORT to the console (toFile false) or to the named file or device
// and opens it for writing (a file is created or emptied). ok false when the
// file or device cannot be opened. From here until it is closed, every end
// of the program closes the channel first, so that no report text is lost.
void OPEN_REPORT(bool toFile, const TEXT& name, bool& ok);
// Closes REPORT; ok false when the last text could not be written or the
// close itself failed. Closing a closed channel does nothing.
void CLOSE_REPORT(bool& ok);
bool REPORT_IS_OPEN();

void WRITE_REPORT(std::string_view text);  // text without a line end, no check
void END_REPORT_LINE();                    // CR LF to a file, a line end on the console; no check
void CHECK_REPORT();                       // a failed write since the last check halts the program

// The left margin of the current line; written once however often it is
// asked for before the line's first text.
void MARGIN();
void PAGE_HEADER(const TEXT& title, const TEXT& stamp);
void REPORT_LINE(std::string_view text, int& lineCount);
void REPORT_ITEM(int index, std::string_view text, int& lineCount);
// REPORT_ITEM for the items first..last of a row, whose texts stand one
// after the other in line; last ends a line of items or the row. A file
// whose buffer takes them gets them all at once, to the same effect.
void REPORT_ITEMS(int first, int last, std::string_view line, const int ends[], int& lineCount);
void END_ITEM_ROW(int count, bool toReport, int& lineCount);
void LABELLED_REAL(const TEXT& label, Real value, int labelWidth, int width, int decimals);
void LABELLED_INT(const TEXT& label, long value, int labelWidth, int width);
void WRITTEN_NOTICE(bool toFile, const TEXT& what);
void FILE_READY_NOTICE(const TEXT& name);
// The full output name as typed (letter case kept): OPEN_REPORT creates a new
// file with it when it names the same file as the lower-case name opened.
void REMEMBER_TYPED_OUTPUT_NAME(const TEXT& fullName);
// The second line after "FAILED TO CLOSE": a full disk, or a printer report
// that the spooler refused and the file that keeps it.
TEXT CLOSE_FAILURE_LINE();
[[noreturn]] void DEVICE_ERROR_HALT();
