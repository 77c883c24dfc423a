// Graphics start-up and shut-down around one graphics diagram.
#include "diagrams/graph_startup.h"

#include "dialogue/help.h"
#include "dialogue/questions.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"

void REGISTER_DRIVERS() {
    // A negative result is a failed registration and stops the program with exit code 1; EGA/VGA
    // is tried only after CGA registered.
    if (REGISTER_BGI_DRIVER(CGA) < 0) GRAPHICS_ERROR_HALT("CGA");
    if (REGISTER_BGI_DRIVER(EGA) < 0) GRAPHICS_ERROR_HALT("EGA/VGA");
}

void START_GRAPHICS(bool& useCga, int& result) {
    // The answer is kept in useCga, so the next diagram offers it as the default.
    ASK_YN_WITH_HELP("USE CGA GRAPHICS", useCga, HELP_USE_CGA);
    // Written before the switch: a graphics screen that comes up hides
    // them, one that does not leaves the user this advice.
    CON_WRITELN("Sorry: Your PC lacks suitable graphics facilities");
    SHOW_GRAPHICS_HARDWARE();
    CON_WRITELN("Try enter to continue, and, failing that, try CTRL C");
    OPEN_GRAPHICS(useCga, result);
}

TEXT GRAPHICS_HARDWARE_NAME(int code) {
    switch (code) {
        case GR_NOT_DETECTED:
            return "NO GRAPHICS";
        case CGA:
            return "CGA";
        case MCGA:
            return "MCGA";
        case EGA:
            return "EGA";
        case EGA64:
            return "EGA64";
        case EGA_MONO:
            return "EGAMono";
        case IBM8514:
            return "IBM8514";
        case HERC_MONO:
            return "HercMono";
        case ATT400:
            return "ATT400";
        case VGA:
            return "VGA";
        case PC3270:
            return "PC3270";
        default:
            // Any code not listed maps to "ERROR", which SHOW_GRAPHICS_HARDWARE tests to choose
            // its message.
            return "ERROR";
    }
}

void SHOW_GRAPHICS_HARDWARE() {
    int driver = 0, mode = 0;
    DETECT_GRAPH(driver, mode);
    TEXT name = GRAPHICS_HARDWARE_NAME(driver);
    if (name != "ERROR")
        CON_WRITELN("Graphics hardware detected as " + name);
    else
        CON_WRITELN("Unknown graphics driver or graphics hardware detection error");
}

void OPEN_GRAPHICS(bool useCga, int& result) {
    // DETECT with mode 0 leaves both the driver and its mode for the kernel to choose.
    int driver = useCga ? CGA : DETECT;
    int mode = useCga ? CGA_HI : 0;
    INIT_GRAPH(driver, mode, "");
    result = GRAPH_RESULT();
    if (result == GR_OK) return;
    // On failure the kernel returns its error code in place of the driver.
    CON_WRITELN("\aGraphics init error: " + GRAPH_ERROR_MSG(driver));
    // Ends with exit code 0 even though graphics failed.
    PROGRAM_END(0);
}

void CLOSE_GRAPHICS() {
    // The text mode is restored before the kernel shuts down.
    RESTORE_CRT_MODE();
    CLOSE_GRAPH();
}

void GRAPHICS_ERROR_HALT(const TEXT& driverName) {
    // GRAPH_RESULT is read straight after the failed registration, so the message belongs to that
    // failure.
    CON_WRITELN(driverName + ": " + GRAPH_ERROR_MSG(GRAPH_RESULT()));
    PROGRAM_END(1);
}
