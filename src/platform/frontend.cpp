#include "platform/frontend.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/console.h"
#include "platform/teletype.h"
#include "platform/terminal.h"

void START_FRONT_END() {
    if (isatty(0) && isatty(1))
        START_TERMINAL_FRONT_END();
    else
        START_TELETYPE_FRONT_END();
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(FRONT_END_SHUTDOWN);
    }
}
