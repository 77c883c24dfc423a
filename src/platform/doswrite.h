// The report channel on the host: a file, the null device, the screen or the
// printer, written through a 2048-character buffer.
#pragma once

#include <string_view>

#include "platform/types.h"

constexpr int REPORT_BUFFER_SIZE = 2048;

enum REPORT_KIND { RK_CLOSED, RK_FILE, RK_NULL, RK_CONSOLE, RK_PRINTER };

struct REPORT_FILE {
    REPORT_KIND KIND = RK_CLOSED;
    int FD = -1;                      // the file, or the spool file of a printer
    bool FAILED = false;              // a write failed since the last status check
    bool DEVICE = false;              // a character device: every check sends the text on at once
    char BUFFER[REPORT_BUFFER_SIZE];  // bytes as they go to the file, in UTF-8
    int FILLED = 0;
    bool SPOOL_REFUSED = false;  // after the close: the spooler did not take the report
    TEXT KEPT_NAME;              // after such a close: the full DOS name of the file that keeps it
};

// Opens for writing: a file is created or truncated (a missing directory, a
// directory, a pipe or a file without write permission fail). Devices: NUL
// takes everything, CON writes on the screen, PRN and LPT1..LPT4 collect the
// report for the print spooler, AUX, COM1..COM4 and CLOCK$ fail.
void REPORT_OPEN(REPORT_FILE& file, const TEXT& dosName, bool& ok);
// Code page 437 text, through the buffer. A file and the printer get it in
// UTF-8 (UTF8_FOR_FILE), so that line ends and form feeds stay single bytes;
// the screen gets it as it is.
void REPORT_WRITE(REPORT_FILE& file, std::string_view bytes);
// The end of a line of the report, CR LF: REPORT_WRITE of "\r\n".
void REPORT_END_LINE(REPORT_FILE& file);
// Writes the buffer out now; a failure shows at the next status check.
void REPORT_WRITE_OUT(REPORT_FILE& file);
// False when any write failed since the last check, which the check clears.
// A file is written when its buffer is full (and at the close); a character
// device gets its text at every check, so that a device that refuses output
// is found at once.
// A regular file whose buffer takes count more bytes without writing out:
// pieces written there together then leave what the same pieces written
// one by one, each with a status check, would leave.
inline bool REPORT_TAKES_AT_ONCE(const REPORT_FILE& file, std::size_t count) {
    return file.KIND == RK_FILE && !file.DEVICE &&
           file.FILLED + static_cast<long>(count) < REPORT_BUFFER_SIZE;
}

// Inline: the report checks after every figure.
inline bool REPORT_STATUS_OK(REPORT_FILE& file) {
    if (file.FD >= 0 && file.DEVICE) REPORT_WRITE_OUT(file);
    bool ok = !file.FAILED;
    file.FAILED = false;
    return ok;
}
// Flushes and closes; a printer's report goes to the spooler now. ok false
// when a write since the last check, the close or the spooler failed. When
// the spooler does not take the report, the report is kept in a new file
// (in the current directory, else in the temporary directory) whose name
// goes to KEPT_NAME, with SPOOL_REFUSED set.
void REPORT_CLOSE(REPORT_FILE& file, bool& ok);

// Every open report file written out: called whenever the program waits for
// a key, so that another window sees all that the screen said was written.
void WRITE_OUT_FILES();
// The same from a signal handler: only write(2) of the buffers, nothing else.
void WRITE_OUT_FILES_FOR_SIGNAL();
