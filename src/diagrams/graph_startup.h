// Switching the screen to graphics for a graphics diagram, the return to
// the text screen, and the two stops when the graphics kernel fails.
#pragma once

#include "platform/types.h"

// Registers the linked-in CGA driver and then the EGA/VGA driver; a failed
// registration ends the program through GRAPHICS_ERROR_HALT.
void REGISTER_DRIVERS();

// Asks "USE CGA GRAPHICS" (default from useCga, the answer kept in it),
// writes the three lines that stay readable when no graphics screen comes
// up, and opens graphics. Returns only in graphics mode, with result 0.
void START_GRAPHICS(bool& useCga, int& result);

// The line naming the detected graphics hardware.
void SHOW_GRAPHICS_HARDWARE();
// The name of a hardware detection code, "ERROR" for a code not known.
TEXT GRAPHICS_HARDWARE_NAME(int code);

// CGA high resolution when useCga, otherwise the detected driver and its
// best mode. A failed initialisation writes the bell line with the
// kernel's message and ends the program with exit code 0.
void OPEN_GRAPHICS(bool useCga, int& result);

// Back to the text mode that was active before, then the kernel shuts down.
void CLOSE_GRAPHICS();

// "name: " and the kernel's message for its last result; exit code 1.
[[noreturn]] void GRAPHICS_ERROR_HALT(const TEXT& driverName);
