// The report channel: a file, the null device, the screen or the printer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/printer.h"
#include "platform/process.h"

namespace {

// Creates or truncates a host file. The open never waits (a pipe without a
// reader would block it); only a regular file or a character device (such
// as /dev/full) is kept.
bool OPEN_FOR_WRITING(const TEXT& dosName, int& fd) {
    std::string host;
    if (!DOS_TO_HOST(dosName, host)) return false;
    int handle = open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (handle < 0) return false;
    struct stat info;
    if (fstat(handle, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        close(handle);
        return false;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    fd = handle;
    return true;
}

bool WRITE_ALL(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) {
            ACT_ON_PENDING_END();
            continue;
        }
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Empties the buffer; a failed write is remembered and its text dropped.
void FLUSH(REPORT_FILE& file) {
    if (file.FILLED == 0) return;
    if (!WRITE_ALL(file.FD, file.BUFFER, static_cast<std::size_t>(file.FILLED))) file.FAILED = true;
    file.FILLED = 0;
}

bool OPEN_DEVICE(REPORT_FILE& file, const TEXT& device) {
    if (device == "NUL") {
        file.KIND = RK_NULL;
        return true;
    }
    if (device == "CON") {
        file.KIND = RK_CONSOLE;
        return true;
    }
    if (IS_PRINTER_DEVICE(device) && OPEN_SPOOL_FILE(file.FD)) {
        file.KIND = RK_PRINTER;
        return true;
    }
    return false;  // AUX, COM1..COM4, CLOCK$: nothing behind them
}

}  // namespace

void REPORT_OPEN(REPORT_FILE& file, const TEXT& dosName, bool& ok) {
    file.KIND = RK_CLOSED;
    file.FD = -1;
    file.FAILED = false;
    file.DEVICE = false;
    file.FILLED = 0;
    TEXT device;
    if (IS_DOS_DEVICE(dosName, device)) {
        ok = OPEN_DEVICE(file, device);
        return;
    }
    ok = OPEN_FOR_WRITING(dosName, file.FD);
    if (!ok) return;
    file.KIND = RK_FILE;
    struct stat info {};
    file.DEVICE = fstat(file.FD, &info) == 0 && S_ISCHR(info.st_mode);
}

void REPORT_WRITE(REPORT_FILE& file, const TEXT& bytes) {
    // A long report ends at a signal between two pieces of text; the end
    // then writes out what the buffer holds.
    ACT_ON_PENDING_END();
    switch (file.KIND) {
        case RK_CLOSED: file.FAILED = true; return;
        case RK_NULL: return;
        case RK_CONSOLE: CON_WRITE(bytes); return;
        case RK_FILE:
        case RK_PRINTER: break;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t room = static_cast<std::size_t>(REPORT_BUFFER_SIZE - file.FILLED);
        std::size_t part = bytes.size() - done < room ? bytes.size() - done : room;
        std::memcpy(file.BUFFER + file.FILLED, bytes.data() + done, part);
        file.FILLED += static_cast<int>(part);
        done += part;
        if (file.FILLED == REPORT_BUFFER_SIZE) FLUSH(file);
    }
}

bool REPORT_STATUS_OK(REPORT_FILE& file) {
    if (file.FD >= 0 && file.DEVICE) FLUSH(file);
    bool ok = !file.FAILED;
    file.FAILED = false;
    return ok;
}

void REPORT_CLOSE(REPORT_FILE& file, bool& ok) {
    ok = file.KIND != RK_CLOSED;
    if (file.FD >= 0) {
        FLUSH(file);
        if (file.KIND == RK_PRINTER && !file.FAILED && !SPOOL_TO_PRINTER(file.FD)) ok = false;
        if (close(file.FD) != 0) ok = false;
    }
    if (file.FAILED) ok = false;
    file.KIND = RK_CLOSED;
    file.FD = -1;
    file.FAILED = false;
    file.FILLED = 0;
}
