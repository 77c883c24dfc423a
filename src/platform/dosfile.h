// DOS text files on the host: the data file read line by line, and the probe
// behind FILE_EXISTS and FILE_SIZE. The report channel is in doswrite.h.
#pragma once

#include <string>

#include "platform/types.h"

constexpr int DATA_BUFFER_SIZE = 4096;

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
    bool DECIDED = false;       // the encoding is known (only ASCII was met before)
    bool UTF8 = false;          // characters are translated from UTF-8
    bool SEEN_END = false;      // a read found the physical end (the buffer holds the rest)
    bool AT_END = false;        // the physical end or a Ctrl-Z has been reached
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
// The next line when it is the usual one: printable ASCII up to a line feed
// that the buffer holds, at most a text long. It is taken as DATA_READ_LINE
// takes it, its characters left in the buffer, where they stay until the next
// read of the file. false, with nothing taken, for any other line.
bool DATA_TAKE_PRINTABLE_LINE(DATA_FILE& file, const char*& chars, int& length);
bool DATA_EOF(DATA_FILE& file);  // no line left (physical end or Ctrl-Z)
void DATA_CLOSE(DATA_FILE& file);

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
