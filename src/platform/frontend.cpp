#include "platform/frontend.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/teletype.h"
#include "platform/terminal.h"

namespace {

// Emacs shell buffers, some IDE consoles and serial lines say so: escape
// sequences would show there as garbage.
bool TERMINAL_CANNOT_DRAW() {
    const char* term = std::getenv("TERM");
    return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0 ||
           std::strcmp(term, "unknown") == 0;
}

}  // namespace

void START_FRONT_END() {
    if (isatty(0) && isatty(1) && !TERMINAL_CANNOT_DRAW())
        START_TERMINAL_FRONT_END();
    else
        START_TELETYPE_FRONT_END();
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(FRONT_END_SHUTDOWN);
    }
}
