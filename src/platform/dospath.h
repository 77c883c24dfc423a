// DOS names and paths over the host file system. The host tree is drive C:
// with "\" as separator; names are matched without regard to letter case,
// component by component, as DOS does. Any other drive letter is a drive
// that does not exist. Texts are code page 437; host names are UTF-8.
#pragma once

#include <string>

#include "platform/types.h"

// The full DOS path of a name, as DOS expands it against the current drive
// and directory: "c:" and the host's current directory put in front of a
// relative name, a leading "\" meaning the root of C:, "/" taken as a
// separator too, "." and ".." resolved (".." at the root stays there), the
// letter case of the typed name and of the host directories kept. An empty
// name, or one ending in a separator, gives a directory path ending in "\".
// A name on another drive is expanded on that drive's root ("d:x" gives
// "d:\x"). A device name (IS_DOS_DEVICE) is returned unchanged.
// false when the host's current directory cannot be read, the name holds a
// character 0, or the result would exceed 255 characters.
bool DOS_FULL_PATH(const TEXT& name, TEXT& full);

// Why a name has no full path.
enum PATH_PROBLEM { PATH_OK, PATH_NOT_A_NAME, PATH_NO_CURRENT_DIRECTORY, PATH_TOO_LONG };
// DOS_FULL_PATH with the reason of a refusal in problem.
bool DOS_EXPAND_PATH(const TEXT& name, TEXT& full, PATH_PROBLEM& problem);

// DOS FSplit: dir is everything up to the last "\" or ":" (inclusive), ext
// starts at the last "." after it (the "." included), name is the rest.
void DOS_SPLIT_PATH(const TEXT& path, TEXT& dir, TEXT& name, TEXT& ext);

// The host path of a DOS name on drive C: (the name is first made full as
// DOS_FULL_PATH does, but without its bound of 255 characters, so that every
// host path can be reached). Each component is matched against the existing entries of
// its host directory without regard to letter case; an exact match wins,
// otherwise the first case-insensitive match in byte order of the host
// names. A component that does not exist is kept as given, in UTF-8, and so
// is everything after it (a new file is created with the name as typed).
// false for another drive, a device name, a character 0 in the name, or a
// relative name while the current directory cannot be read.
bool DOS_TO_HOST(const TEXT& dosPath, std::string& hostPath);

// DOS device names: CON, NUL, PRN, LPT1..LPT4, AUX, COM1..COM4, CLOCK$, in
// any letter case. Only the whole name is a device: "con.dat", "c:\x\nul" or
// "prn:" are ordinary names of files, which on this host may be called
// anything. upperName receives the device name in capitals.
bool IS_DOS_DEVICE(const TEXT& name, TEXT& upperName);

// Printer devices: PRN and LPT1..LPT4 (the bare upper-case names).
bool IS_PRINTER_DEVICE(const TEXT& upperName);

// A host file name seen from DOS: UTF-8 characters with a code page 437 form
// become that character, everything else (a character without such a form,
// a byte that is not UTF-8) becomes "?".
TEXT DOS_NAME_OF_HOST(const std::string& hostName);

// A DOS name component written as a host name in UTF-8.
std::string HOST_NAME_OF_DOS(const TEXT& dosName);

// Letter case as DOS folds names: a-z and the national letters of code
// page 437 that have a capital (ä, å, ö, ü, é, ç, æ, ñ).
unsigned char DOS_UPCASE_CHAR(unsigned char ch);
bool DOS_SAME_NAME(const TEXT& a, const TEXT& b);
