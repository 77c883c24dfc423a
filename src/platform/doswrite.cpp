// The report channel: a file, the null device, the screen or the printer.
#include "platform/doswrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dosfile.h"
#include "platform/dospath.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

// The open files whose buffers are written out at every wait and from a
// signal handler. Fixed at open and close, so a handler reads a settled list.
constexpr int MAX_OPEN_REPORTS = 4;
REPORT_FILE* volatile OPEN_REPORTS[MAX_OPEN_REPORTS] = {};

void REGISTER(REPORT_FILE& file) {
    for (REPORT_FILE* volatile& slot : OPEN_REPORTS)
        if (slot == &file) return;
    for (REPORT_FILE* volatile& slot : OPEN_REPORTS) {
        if (slot == nullptr) {
            slot = &file;
            return;
        }
    }
}

void UNREGISTER(REPORT_FILE& file) {
    for (REPORT_FILE* volatile& slot : OPEN_REPORTS)
        if (slot == &file) slot = nullptr;
}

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

// Copies a text of eight characters or more to out when it is all
// printable ASCII, eight at a time, the last eight overlapping the ones
// before them; false (out partly written) otherwise.
bool COPY_IF_PRINTABLE(std::string_view text, char* out) {
    const std::size_t n = text.size();
    if (n < 8) return false;
    for (std::size_t at = 0;; at += 8) {
        if (at + 8 > n) at = n - 8;
        if (!EIGHT_PRINTABLE(text.data() + at)) return false;
        std::memcpy(out + at, text.data() + at, 8);
        if (at + 8 == n) return true;
    }
}

// The UTF-8 bytes of a text where the buffer has room for three bytes a
// character and one more: the usual case. Runs of printable ASCII go
// eight at a time; any other character's form is copied whole, its four
// bytes, and the next one overwrites what lies beyond its length.
void ENCODE_INTO_ROOM(REPORT_FILE& file, std::string_view text) {
    char* out = file.BUFFER + file.FILLED;
    if (COPY_IF_PRINTABLE(text, out)) {  // a figure of a listing, a line of the regression report
        file.FILLED += static_cast<int>(text.size());
        if (file.FILLED == REPORT_BUFFER_SIZE) FLUSH(file);
        return;
    }
    const char* in = text.data();
    const char* end = in + text.size();
    while (in < end) {
        if (end - in >= 8 && EIGHT_PRINTABLE(in)) {
            std::memcpy(out, in, 8);
            out += 8;
            in += 8;
            continue;
        }
        const UTF8_FORM& form = FILE_FORMS.OF[static_cast<unsigned char>(*in++)];
        std::memcpy(out, &form, sizeof form);
        out += form.LENGTH;
    }
    file.FILLED = static_cast<int>(out - file.BUFFER);
    if (file.FILLED == REPORT_BUFFER_SIZE) FLUSH(file);
}

// The same byte by byte, writing the buffer out whenever it is full.
void ENCODE_AT_THE_EDGE(REPORT_FILE& file, std::string_view text) {
    for (unsigned char ch : text) {
        const UTF8_FORM& form = FILE_FORMS.OF[ch];
        for (int i = 0; i < form.LENGTH; i++) {
            file.BUFFER[file.FILLED++] = form.BYTES[i];
            if (file.FILLED == REPORT_BUFFER_SIZE) FLUSH(file);
        }
    }
}

// A report the spooler did not take is copied into a new file: in the
// current directory when it can be written, else in the temporary directory.
bool KEEP_SPOOLED_REPORT(int spoolFd, TEXT& keptName) {
    char here[] = "kirvanel-print-XXXXXX.txt";
    char elsewhere[] = "/tmp/kirvanel-print-XXXXXX.txt";
    char* path = here;
    int kept = mkostemps(here, 4, O_CLOEXEC);
    if (kept < 0) {
        path = elsewhere;
        kept = mkostemps(elsewhere, 4, O_CLOEXEC);
    }
    if (kept < 0) return false;
    bool copied = lseek(spoolFd, 0, SEEK_SET) == 0;
    char buffer[REPORT_BUFFER_SIZE];
    for (ssize_t n; copied && (n = read(spoolFd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        copied = n > 0 && WRITE_ALL(kept, buffer, static_cast<std::size_t>(n));
    }
    if (close(kept) != 0) copied = false;
    TEXT full;
    if (!copied || !DOS_FULL_PATH(DOS_NAME_OF_HOST(path), full)) {
        unlink(path);
        return false;
    }
    keptName = full;
    return true;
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

// REPORT_WRITE for every channel and text.
[[gnu::noinline]] void WRITE_ANY_PIECE(REPORT_FILE& file, std::string_view bytes) {
    switch (file.KIND) {
        case RK_CLOSED:
            file.FAILED = true;
            return;
        case RK_NULL:
            return;
        case RK_CONSOLE:
            CON_WRITE(TEXT(bytes));
            return;
        case RK_FILE:
        case RK_PRINTER:
            break;
    }
    if (3 * bytes.size() + 1 <= static_cast<std::size_t>(REPORT_BUFFER_SIZE - file.FILLED))
        ENCODE_INTO_ROOM(file, bytes);
    else
        ENCODE_AT_THE_EDGE(file, bytes);
}

}  // namespace

void REPORT_OPEN(REPORT_FILE& file, const TEXT& dosName, bool& ok) {
    UNREGISTER(file);
    file.KIND = RK_CLOSED;
    file.FD = -1;
    file.FAILED = false;
    file.DEVICE = false;
    file.FILLED = 0;
    file.SPOOL_REFUSED = false;
    file.KEPT_NAME.clear();
    TEXT device;
    if (IS_DOS_DEVICE(dosName, device)) {
        ok = OPEN_DEVICE(file, device);
    } else {
        ok = OPEN_FOR_WRITING(dosName, file.FD);
        if (ok) file.KIND = RK_FILE;
        struct stat info {};
        file.DEVICE = ok && fstat(file.FD, &info) == 0 && S_ISCHR(info.st_mode);
    }
    if (ok && file.FD >= 0) REGISTER(file);
}

constexpr std::size_t SHORT_PIECE = 256;  // at most a line of the report

#if defined(__SSE2__)
namespace {

// in[0..n-1], n >= 16, copied to out sixteen characters at a time, the last
// sixteen overlapping the ones before them; true when all are printable
// (blank to tilde), each a byte of its own in the file.
bool SIXTEENS_PRINTABLE_COPIED(const char* in, std::size_t n, char* out) {
    const __m128i belowBlank = _mm_set1_epi8(31);
    const __m128i tilde = _mm_set1_epi8(127);
    __m128i printable = _mm_set1_epi8(-1);
    auto take = [&](std::size_t at) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), sixteen);
        // Signed bytes: those from 128 up are below zero.
        printable = _mm_and_si128(
            printable, _mm_and_si128(_mm_cmpgt_epi8(sixteen, belowBlank), _mm_cmplt_epi8(sixteen, tilde)));
    };
    for (std::size_t at = 0; at + 16 < n; at += 16) take(at);
    take(n - 16);
    return _mm_movemask_epi8(printable) == 0xFFFF;
}

}  // namespace
#endif

void REPORT_WRITE(REPORT_FILE& file, std::string_view bytes) {
    // A long report ends at a signal between two pieces of text; the end
    // then writes out what the buffer holds.
    ACT_ON_PENDING_END();
    // A figure or a line of a listing, into a file's buffer with room to
    // spare: the usual piece, taken without a look at the other kinds of
    // channel. Printable text is copied eight characters at a time, the
    // last eight overlapping the ones before them.
    const std::size_t n = bytes.size();
    if (file.KIND == RK_FILE && n <= SHORT_PIECE && file.FILLED + static_cast<int>(n) < REPORT_BUFFER_SIZE) {
        char* out = file.BUFFER + file.FILLED;
        const char* in = bytes.data();
        bool plain = true;
#if defined(__SSE2__)
        if (n >= 16) {
            plain = SIXTEENS_PRINTABLE_COPIED(in, n, out);
        } else
#endif
            if (n >= 8) {
            for (std::size_t at = 0; plain && at + 8 < n; at += 8) {
                plain = EIGHT_PRINTABLE(in + at);
                std::memcpy(out + at, in + at, 8);
            }
            plain = plain && EIGHT_PRINTABLE(in + n - 8);
            std::memcpy(out + n - 8, in + n - 8, 8);
        } else {  // a line end, a margin: characters that are one byte in the file
            for (std::size_t at = 0; plain && at < n; at++) {
                const UTF8_FORM& form = FILE_FORMS.OF[static_cast<unsigned char>(in[at])];
                plain = form.LENGTH == 1;
                out[at] = form.BYTES[0];
            }
        }
        if (plain) {
            file.FILLED += static_cast<int>(n);
            return;
        }
    }
    WRITE_ANY_PIECE(file, bytes);
}

void REPORT_END_LINE(REPORT_FILE& file) {
    ACT_ON_PENDING_END();
    // Into a file's buffer with room to spare: CR and LF are bytes of their own there.
    if (file.KIND == RK_FILE && file.FILLED + 2 < REPORT_BUFFER_SIZE) {
        file.BUFFER[file.FILLED] = '\r';
        file.BUFFER[file.FILLED + 1] = '\n';
        file.FILLED += 2;
        return;
    }
    WRITE_ANY_PIECE(file, "\r\n");
}

void REPORT_WRITE_OUT(REPORT_FILE& file) {
    if (file.FD >= 0) FLUSH(file);
}

void WRITE_OUT_FILES() {
    for (REPORT_FILE* file : OPEN_REPORTS)
        if (file != nullptr) REPORT_WRITE_OUT(*file);
}

void WRITE_OUT_FILES_FOR_SIGNAL() {
    int savedErrno = errno;
    for (REPORT_FILE* file : OPEN_REPORTS) {
        if (file == nullptr || file->FD < 0 || file->FILLED <= 0) continue;
        const char* bytes = file->BUFFER;
        std::size_t left = static_cast<std::size_t>(file->FILLED);
        while (left > 0) {
            ssize_t n = write(file->FD, bytes, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bytes += n;
            left -= static_cast<std::size_t>(n);
        }
        file->FILLED = 0;
    }
    errno = savedErrno;
}

void REPORT_CLOSE(REPORT_FILE& file, bool& ok) {
    ok = file.KIND != RK_CLOSED;
    UNREGISTER(file);
    if (file.FD >= 0) {
        FLUSH(file);
        if (file.KIND == RK_PRINTER && !file.FAILED && !SPOOL_TO_PRINTER(file.FD)) {
            ok = false;
            file.SPOOL_REFUSED = true;
            if (!KEEP_SPOOLED_REPORT(file.FD, file.KEPT_NAME)) file.KEPT_NAME.clear();
        }
        if (close(file.FD) != 0) ok = false;
    }
    if (file.FAILED) ok = false;
    file.KIND = RK_CLOSED;
    file.FD = -1;
    file.FAILED = false;
    file.FILLED = 0;
}
