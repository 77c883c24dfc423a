// The memory check and the allocation of the data store at start-up.
#include "program/memory.h"

#include <sys/resource.h>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/halt.h"
#include "platform/text.h"
#include "statistics/store.h"

namespace {

// MemAvailable of the system, in bytes; -1 when it cannot be read.
long SYSTEM_AVAILABLE() {
    // Reads the "MemAvailable:" line, given in kB: 2048 gives 2097152 bytes. An unreadable file or
    // a missing line gives -1.
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "MemAvailable:", 13) == 0) {
            std::sscanf(line + 13, "%ld", &kb);
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

}  // namespace

long LARGEST_FREE_BLOCK() {
    long available = SYSTEM_AVAILABLE();
    struct rlimit limit {};
    // An address-space soft limit below the system's available memory lowers the figure; when
    // neither is known, the result is 0.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        long bound = static_cast<long>(limit.rlim_cur);
        if (available < 0 || bound < available) available = bound;
    }
    return available < 0 ? 0 : available;
}

void ALLOCATE_STORE() {
    long available = LARGEST_FREE_BLOCK();
    CON_WRITELN("HEAP AVAILABLE: " + INT_TEXT(available) + ", REQUIRED: " + INT_TEXT(REQUIRED_MEMORY));
    // An equal amount also counts as too little. With an available figure of 0, this always ends
    // the program.
    if (REQUIRED_MEMORY >= available) {
        BEEP();
        CON_WRITELN("OUT OF MEMORY");
        PROGRAM_END(0);
    }
    ALLOCATE_AREAS();
    // Empties the ten row-recall slots of the new store.
    for (int i = 1; i <= 10; i++) (*WORK.ROW_RECALL)[i].clear();
}
