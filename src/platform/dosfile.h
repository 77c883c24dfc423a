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
// memory stays the same whatever the length of a line or of the file, and
// nothing is read ahead beyond one buffer. A UTF-8 file has its characters
// translated to code page 437, a character without a code page 437 form (or
// a broken sequence) becoming "?"; any other file is read as code page 437
// bytes. The encoding is decided where it first matters: a leading
// byte-order mark (skipped) makes the file UTF-8; otherwise, at the first
// byte above 127, the file is UTF-8 when the buffer full of bytes from that
// byte on (up to the end or a Ctrl-Z) is valid UTF-8. Lines end in CR LF,
// LF or CR; a Ctrl-Z (26) ends the file. A signal that ends the program
// ends it between two reads.
struct DATA_FILE {
    int FD = -1;
    bool OPEN = false;
    bool DECIDED = false;    // the encoding is known (only ASCII was met before)
    bool UTF8 = false;       // characters are translated from UTF-8
    bool SEEN_END = false;   // a read found the physical end (the buffer holds the rest)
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
    char BUFFER[REPORT_BUFFER_SIZE];
    int FILLED = 0;
};

// Opens for writing: a file is created or truncated (a missing directory, a
// directory, a pipe or a file without write permission fail). Devices: NUL
// takes everything, CON writes on the screen, PRN and LPT1..LPT4 collect the
// report for the print spooler, AUX, COM1..COM4 and CLOCK$ fail.
void REPORT_OPEN(REPORT_FILE& file, const TEXT& dosName, bool& ok);
// Bytes exactly as given (code page 437), through the buffer.
void REPORT_WRITE(REPORT_FILE& file, const TEXT& bytes);
// False when any write failed since the last check, which the check clears.
// A file is written when its buffer is full (and at the close); a character
// device gets its text at every check, so that a device that refuses output
// is found at once.
bool REPORT_STATUS_OK(REPORT_FILE& file);
// Flushes and closes; a printer's report goes to the spooler now. ok false
// when a write since the last check, the close or the spooler failed.
void REPORT_CLOSE(REPORT_FILE& file, bool& ok);

// ---- Probe ----
// true when the name is a file or device that can be opened for reading
// (NUL and CON can; a directory, a pipe or another device cannot), with its
// size in bytes (0 for a device).
bool DOS_PROBE_FILE(const TEXT& dosName, long long& size);
