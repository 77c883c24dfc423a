// The data file reader and the probe of a file that is to be read.
#include "platform/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cp437.h"
#include "platform/dospath.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

constexpr unsigned char CTRL_Z = 26;

// Opens a host regular file for reading. The open itself never waits (a pipe
// without a writer would block it), and anything that is not a regular file
// is closed again at once.
bool OPEN_REGULAR(const TEXT& dosName, int& fd, long long& size) {
    std::string host;
    if (!DOS_TO_HOST(dosName, host)) return false;
    int handle = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) return false;
    struct stat info;
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(handle);
        return false;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    fd = handle;
    size = static_cast<long long>(info.st_size);
    return true;
}

// NUL and CON read as an empty file; the other devices cannot be read.
bool IS_READABLE_DEVICE(const TEXT& device) { return device == "NUL" || device == "CON"; }

// A read that a signal interrupted is tried again only when the signal does
// not end the program.
long READ_SOME(int fd, unsigned char* buffer, std::size_t size) {
    for (;;) {
        ACT_ON_PENDING_END();
        ssize_t n = read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return static_cast<long>(n);
    }
}

// A streaming check of UTF-8: the state is the number of continuation bytes
// still expected and the range the next one must lie in (which rules out
// overlong forms, surrogates and code points beyond Unicode).
struct UTF8_CHECK {
    int NEED = 0;
    unsigned char LOW = 0x80, HIGH = 0xBF;
    bool VALID = true;
};

void UTF8_FEED(UTF8_CHECK& check, unsigned char b) {
    if (check.NEED > 0) {
        if (b < check.LOW || b > check.HIGH) check.VALID = false;
        check.NEED--;
        check.LOW = 0x80;
        check.HIGH = 0xBF;
        return;
    }
    if (b < 0x80) return;
    if (b >= 0xC2 && b <= 0xDF) {
        check.NEED = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        check.NEED = 2;
        if (b == 0xE0) check.LOW = 0xA0;
        if (b == 0xED) check.HIGH = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        check.NEED = 3;
        if (b == 0xF0) check.LOW = 0x90;
        if (b == 0xF4) check.HIGH = 0x8F;
    } else {
        check.VALID = false;
    }
}

bool FILL(DATA_FILE& file) {
    if (file.POS < file.FILLED) return true;
    if (file.AT_END) return false;
    long n = READ_SOME(file.FD, file.BUFFER, sizeof file.BUFFER);
    if (n <= 0) {  // the end, or a read error, which ends the file as well
        file.AT_END = true;
        return false;
    }
    file.POS = 0;
    file.FILLED = static_cast<int>(n);
    return true;
}

// The next byte without taking it; false at the end or at a Ctrl-Z.
bool PEEK_BYTE(DATA_FILE& file, unsigned char& b) {
    if (!FILL(file)) return false;
    b = file.BUFFER[file.POS];
    if (b == CTRL_Z) {
        file.AT_END = true;
        file.POS = file.FILLED = 0;
        return false;
    }
    return true;
}

bool NEXT_BYTE(DATA_FILE& file, unsigned char& b) {
    if (!PEEK_BYTE(file, b)) return false;
    file.POS++;
    return true;
}

// Moves the unread bytes to the front of the buffer and reads until it is
// full or the file ends.
void TOP_UP(DATA_FILE& file) {
    std::memmove(file.BUFFER, file.BUFFER + file.POS, static_cast<std::size_t>(file.FILLED - file.POS));
    file.FILLED -= file.POS;
    file.POS = 0;
    file.SEEN_END = false;
    while (file.FILLED < DATA_BUFFER_SIZE) {
        long n = READ_SOME(file.FD, file.BUFFER + file.FILLED,
                           static_cast<std::size_t>(DATA_BUFFER_SIZE - file.FILLED));
        if (n <= 0) {
            file.SEEN_END = true;
            return;
        }
        file.FILLED += static_cast<int>(n);
    }
}

// Called at the first byte above 127 (the bytes before it read the same in
// both encodings): the file is UTF-8 when that byte and what follows it, up
// to a buffer full, the end of the file or a Ctrl-Z, are valid UTF-8. A
// character cut by the end of the buffer counts as valid; one cut by the end
// of the file does not.
void DECIDE_ENCODING(DATA_FILE& file) {
    TOP_UP(file);
    UTF8_CHECK check;
    for (int i = file.POS; i < file.FILLED && check.VALID; i++) {
        if (file.BUFFER[i] == CTRL_Z && check.NEED == 0) break;
        UTF8_FEED(check, file.BUFFER[i]);
    }
    bool cutByEnd = check.NEED > 0 && file.SEEN_END;
    file.UTF8 = check.VALID && !cutByEnd;
    file.DECIDED = true;
}

// One character of a UTF-8 file from its lead byte: the code page 437 form,
// or "?" for a character without one and for a broken sequence (the lead byte
// and the continuation bytes that follow it, as many as it announces).
unsigned char DECODE_CHAR(DATA_FILE& file, unsigned char lead) {
    std::string bytes(1, static_cast<char>(lead));
    std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    unsigned char b;
    while (bytes.size() < expected && PEEK_BYTE(file, b) && (b & 0xC0) == 0x80) {
        bytes += static_cast<char>(b);
        file.POS++;
    }
    unsigned codepoint;
    std::size_t length;
    unsigned char ch;
    if (DECODE_UTF8(bytes, 0, codepoint, length) && length == bytes.size() && UNICODE_TO_CP437(codepoint, ch))
        return ch;
    return '?';
}

// A byte that stands for itself in a line: not a line end, not a Ctrl-Z,
// and not part of a UTF-8 sequence to translate (highest is 0x7F for a
// UTF-8 file, 0xFF otherwise).
bool IS_PLAIN_BYTE(unsigned char b, unsigned char highest) {
    return b > CTRL_Z ? b <= highest : b != '\n' && b != '\r' && b != CTRL_Z;
}

// Takes the plain bytes that follow in the buffer all at once, up to the next
// byte that needs a look of its own, keeping at most 255 characters of the line.
void TAKE_PLAIN_RUN(DATA_FILE& file, TEXT& line) {
    const unsigned char highest = file.DECIDED && !file.UTF8 ? 0xFF : 0x7F;
    while (FILL(file)) {
        const int start = file.POS, filled = file.FILLED;
        int pos = start;
        for (;;) {  // printable ASCII, which is plain, eight bytes at a time
            if (filled - pos >= 8 && EIGHT_PRINTABLE(file.BUFFER + pos))
                pos += 8;
            else if (pos < filled && IS_PLAIN_BYTE(file.BUFFER[pos], highest))
                pos++;
            else
                break;
        }
        file.POS = pos;
        std::size_t run = static_cast<std::size_t>(pos - start);
        file.LINE_LENGTH += static_cast<long long>(run);
        std::size_t room =
            static_cast<std::size_t>(MAX_TEXT) - std::min(line.size(), static_cast<std::size_t>(MAX_TEXT));
        line.append(reinterpret_cast<const char*>(file.BUFFER + start), std::min(run, room));
        if (file.POS < file.FILLED) return;
    }
}

// A leading byte-order mark declares UTF-8 and is skipped.
void TAKE_BYTE_ORDER_MARK(DATA_FILE& file) {
    TOP_UP(file);
    if (file.FILLED >= 3 && file.BUFFER[0] == 0xEF && file.BUFFER[1] == 0xBB && file.BUFFER[2] == 0xBF) {
        file.POS = 3;
        file.UTF8 = true;
        file.DECIDED = true;
    }
}

// All n characters at start are printable ASCII.
bool PRINTABLE_CHARS(const unsigned char* start, std::size_t n) {
    if (n >= 8) {
        for (std::size_t at = 0; at + 8 < n; at += 8)
            if (!EIGHT_PRINTABLE(start + at)) return false;
        return EIGHT_PRINTABLE(start + n - 8);
    }
    for (std::size_t at = 0; at < n; at++)
        if (start[at] < 32 || start[at] > 126) return false;
    return true;
}

// The usual line found sixteen characters at a time, where the machine has
// the instructions: true, with its length, when printable ASCII up to a
// line feed lies within the whole sixteens of the held characters, at most a
// text long. false when it does not, also for a line that is no usual one,
// which the look a character at a time then finds again.
bool SIXTEENS_UP_TO_FEED(const unsigned char* start, std::size_t held, std::size_t& n) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i belowBlank = _mm_set1_epi8(31);
    const __m128i tilde = _mm_set1_epi8(127);
    for (std::size_t at = 0; at + 16 <= held && at <= static_cast<std::size_t>(MAX_TEXT); at += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
        // Signed bytes: those from 128 up are below zero.
        const auto printable = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(sixteen, belowBlank), _mm_cmplt_epi8(sixteen, tilde))));
        const auto feeds = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, feed)));
        if (feeds == 0) {
            if (printable != 0xFFFFu) return false;
            continue;
        }
        const unsigned before = (feeds & (0u - feeds)) - 1;  // the characters before the first feed
        if ((printable & before) != before) return false;
        n = at + static_cast<std::size_t>(__builtin_ctz(feeds));
        return n <= static_cast<std::size_t>(MAX_TEXT);
    }
#else
    (void)start;
    (void)held;
    (void)n;
#endif
    return false;
}

}  // namespace

bool DATA_TAKE_PRINTABLE_LINE(DATA_FILE& file, const char*& chars, int& length) {
    if (!file.OPEN || file.POS >= file.FILLED) return false;
    const unsigned char* start = file.BUFFER + file.POS;
    const std::size_t held = static_cast<std::size_t>(file.FILLED - file.POS);
    std::size_t n = 0;
    if (!SIXTEENS_UP_TO_FEED(start, held, n)) {
        const void* feed = std::memchr(start, '\n', held);
        if (feed == nullptr) return false;
        n = static_cast<std::size_t>(static_cast<const unsigned char*>(feed) - start);
        if (n > static_cast<std::size_t>(MAX_TEXT)) return false;
        if (!PRINTABLE_CHARS(start, n)) return false;
    }
    chars = reinterpret_cast<const char*>(start);
    length = static_cast<int>(n);
    file.LINE_LENGTH = static_cast<long long>(n);
    file.POS += length + 1;
    return true;
}

void DATA_OPEN(DATA_FILE& file, const TEXT& dosName, bool& ok) {
    file = DATA_FILE();
    ok = false;
    TEXT device;
    if (IS_DOS_DEVICE(dosName, device)) {
        if (!IS_READABLE_DEVICE(device)) return;
        file.OPEN = true;
        file.AT_END = true;
        ok = true;
        return;
    }
    long long size;
    int fd;
    if (!OPEN_REGULAR(dosName, fd, size)) return;
    file.FD = fd;
    file.OPEN = true;
    TAKE_BYTE_ORDER_MARK(file);
    ok = true;
}

void DATA_READ_LINE(DATA_FILE& file, TEXT& line, bool& ok) {
    line.clear();
    file.LINE_LENGTH = 0;
    const char* chars = nullptr;
    int length = 0;
    if (DATA_TAKE_PRINTABLE_LINE(file, chars, length)) {
        line.assign(chars, static_cast<std::size_t>(length));
        ok = true;
        return;
    }
    unsigned char b;
    ok = file.OPEN && PEEK_BYTE(file, b);
    if (!ok) return;
    for (;;) {
        TAKE_PLAIN_RUN(file, line);
        if (!file.DECIDED && PEEK_BYTE(file, b) && b >= 0x80) DECIDE_ENCODING(file);
        if (!NEXT_BYTE(file, b)) return;  // the end of the file or a Ctrl-Z
        if (b == '\n') return;
        if (b == '\r') {
            if (PEEK_BYTE(file, b) && b == '\n') file.POS++;
            return;
        }
        bool full = line.size() >= static_cast<std::size_t>(MAX_TEXT);
        if (file.UTF8 && b >= 0x80) {
            unsigned char ch = DECODE_CHAR(file, b);
            if (!full) b = ch;
        }
        file.LINE_LENGTH++;
        if (!full) line += static_cast<char>(b);
    }
}

bool DATA_EOF(DATA_FILE& file) {
    unsigned char b;
    return !file.OPEN || !PEEK_BYTE(file, b);
}

void DATA_CLOSE(DATA_FILE& file) {
    if (file.FD >= 0) close(file.FD);
    file.FD = -1;
    file.OPEN = false;
    file.AT_END = true;
}

bool DOS_PROBE_FILE(const TEXT& dosName, long long& size) {
    TEXT device;
    if (IS_DOS_DEVICE(dosName, device)) {
        size = 0;
        return IS_READABLE_DEVICE(device);
    }
    int fd;
    if (!OPEN_REGULAR(dosName, fd, size)) return false;
    close(fd);
    return true;
}

bool DOS_ENTRY_EXISTS(const TEXT& dosName) {
    TEXT device;
    std::string host;
    if (IS_DOS_DEVICE(dosName, device) || !DOS_TO_HOST(dosName, host)) return false;
    struct stat info;
    if (stat(host.c_str(), &info) == 0) return true;
    // A link that leads nowhere is not there; one that loops, or a path the
    // user may not search, is there but cannot be read.
    return errno != ENOENT && errno != ENOTDIR;
}

bool DOS_IS_HOST_DEVICE(const TEXT& dosName) {
    TEXT device;
    std::string host;
    if (IS_DOS_DEVICE(dosName, device) || !DOS_TO_HOST(dosName, host)) return false;
    struct stat info;
    return stat(host.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}
