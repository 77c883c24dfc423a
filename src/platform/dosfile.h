// DOS text files on the host: the data file read line by line, the report
// channel written through a 2048-character buffer, and the probe behind
// FILE_EXISTS and FILE_SIZE.
#pragma once

#include <string>

#include "platform/types.h"

constexpr int DATA_BUFFER_SIZE = 4096;
constexpr int REPORT_BUFFER_SIZE = 2048;

// ---- The data file ----
// A data file is read through a small buffer, one physical line at a time;
// memory stays the same whatever the length of a line or of the file. A file
// that is valid UTF-8 (decided by a pass over the file before reading; a
// leading byte-order mark is skipped) has its characters translated to code
// page 437, a character without a code page 437 form becoming "?"; any other
// file is read as code page 437 bytes. Lines end in CR LF, LF or CR; a
// Ctrl-Z (26) ends the file.
struct DATA_FILE {
    int FD = -1;
    bool OPEN = false;
    bool UTF8 = false;       // characters are translated from UTF-8
    bool AT_END = false;     // the physical end or a Ctrl-Z has been reached
    long long LINE_LENGTH = 0;  // characters of the last line as read, kept or not
    unsigned char BUFFER[DATA_BUFFER_SIZE];
    int POS = 0, FILLED = 0;
};

// Opens for reading only (a read-only file can be read). Only a regular file
// is accepted; a directory, a pipe, a socket or a host device is refused
// without waiting on it. The devices NUL and CON open as an empty file; every
// other DOS device is refused.
void DATA_OPEN(DATA_FILE& file, const TEXT& dosName, bool& ok);
// One physical line: at most 255 characters are kept, the rest of the line is
// skipped (LINE_LENGTH still counts it). ok false at the end of the file.
void DATA_READ_LINE(DATA_FILE& file, TEXT& line, bool& ok);
bool DATA_EOF(DATA_FILE& file);  // no line left (physical end or Ctrl-Z)
void DATA_CLOSE(DATA_FILE& file);

// ---- The report channel ----
enum REPORT_KIND { RK_CLOSED, RK_FILE, RK_NULL, RK_CONSOLE, RK_PRINTER };

struct REPORT_FILE {
    REPORT_KIND KIND = RK_CLOSED;
    int FD = -1;             // the file, or the spool file of a printer
    bool FAILED = false;     // a write failed since the last status check
    bool DEVICE = false;     // a character device: every check sends the text on at once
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
void REPORT_WRITE(REPORT_FILE& file, const TEXT& bytes);
// Writes the buffer out now; a failure shows at the next status check.
void REPORT_WRITE_OUT(REPORT_FILE& file);
// False when any write failed since the last check, which the check clears.
// A file is written when its buffer is full (and at the close); a character
// device gets its text at every check, so that a device that refuses output
// is found at once.
bool REPORT_STATUS_OK(REPORT_FILE& file);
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

// ---- Probe ----
// true when the name is a file or device that can be opened for reading
// (NUL and CON can; a directory, a pipe or another device cannot), with its
// size in bytes (0 for a device).
bool DOS_PROBE_FILE(const TEXT& dosName, long long& size);
// true when the name stands for something on the host, readable or not: a
// file, a directory, a pipe, a device node, a link that cannot be followed.
// false for a name that is not there (and for DOS devices).
bool DOS_ENTRY_EXISTS(const TEXT& dosName);
// true when the name reaches a host character device by its path (such as
// c:\dev\null): output goes there, but it has no size.
bool DOS_IS_HOST_DEVICE(const TEXT& dosName);
