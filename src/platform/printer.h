// The printer devices PRN and LPT1..LPT4 on the host: the system's print
// spooler, reached through its `lp` and `lpstat` commands. They are run
// directly (never through a shell), found on the PATH, with their output
// discarded, and every wait for them is bounded.
#pragma once

#include "platform/types.h"

// Ready when the name is a printer device and the spooler answers within a
// short time that it has a default destination (`lpstat -d`).
bool PRINTER_READY_TEST(const TEXT& name);

// A temporary file that collects a printer report; it has no name on disk.
bool OPEN_SPOOL_FILE(int& fd);

// Sends the whole spool file to the default destination (`lp` with the file
// as its standard input); true when `lp` ends with success in time.
bool SPOOL_TO_PRINTER(int fd);

// How long the spooler commands may take, in milliseconds; tests shorten
// them so that a silent stand-in spooler costs them little.
extern int PRINTER_TEST_TIMEOUT_MS;   // 2000
extern int PRINTER_SPOOL_TIMEOUT_MS;  // 30000
