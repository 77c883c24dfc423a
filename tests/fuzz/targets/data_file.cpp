// The data file reader against a model of the data file written from its
// description: line ends CR LF, LF or CR; a Ctrl-Z ends the file; a leading
// byte-order mark makes it UTF-8; otherwise the first byte above 127 decides,
// by the buffer full of bytes from there on; UTF-8 characters become their
// code page 437 form or "?"; at most 255 characters of a line are kept and
// all of them are counted.
#include <map>
#include <vector>

#include "fuzz_support.h"
#include "platform/cp437.h"
#include "platform/dosfile.h"

namespace {

constexpr unsigned char CTRL_Z = 26;

struct MODEL_LINE {
    std::string KEPT;
    long long LENGTH = 0;
};

// Code page 437 of a code point: ASCII as itself, the upper half by the table
// of shown forms read backwards, "?" for everything else (the glyphs of the
// control characters too: a file cannot bring control characters that way).
unsigned char CP437_OF(std::uint32_t cp) {
    static const std::map<std::uint32_t, unsigned char> inverse = [] {
        std::map<std::uint32_t, unsigned char> m;
        for (int c = 128; c < 256; c++)
            m[CP437_TO_UNICODE(static_cast<unsigned char>(c))] = static_cast<unsigned char>(c);
        return m;
    }();
    if (cp < 128) return static_cast<unsigned char>(cp);
    auto it = inverse.find(cp);
    return it == inverse.end() ? '?' : it->second;
}

bool WINDOW_IS_UTF8(const std::string& bytes, std::size_t from) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t end = std::min(bytes.size(), from + static_cast<std::size_t>(DATA_BUFFER_SIZE));
    for (std::size_t i = from; i < end;) {
        if (s[i] == CTRL_Z) return true;
        std::uint32_t cp;
        int length = REFERENCE_UTF8(s + i, end - i, cp);
        if (length > 0) {
            i += static_cast<std::size_t>(length);
            continue;
        }
        // A character cut by the end of a full buffer is not judged; one cut
        // by the end of the file is broken.
        return end - from == static_cast<std::size_t>(DATA_BUFFER_SIZE) &&
               REFERENCE_UTF8_PREFIX(s + i, end - i);
    }
    return true;
}

std::vector<MODEL_LINE> MODEL(const std::string& bytes) {
    std::size_t start = 0;
    bool utf8 = false;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        start = 3;
        utf8 = true;
    } else {
        for (std::size_t i = 0; i < bytes.size() && bytes[i] != CTRL_Z; i++)
            if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                utf8 = WINDOW_IS_UTF8(bytes, i);
                break;
            }
    }
    std::size_t stop = bytes.find(static_cast<char>(CTRL_Z), start);
    std::string content = bytes.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    std::vector<std::string> raw;
    std::string line;
    for (std::size_t i = 0; i < content.size(); i++) {
        char b = content[i];
        if (b == '\n' || b == '\r') {
            raw.push_back(line);
            line.clear();
            if (b == '\r' && i + 1 < content.size() && content[i + 1] == '\n') i++;
        } else {
            line += b;
        }
    }
    if (!line.empty()) raw.push_back(line);
    std::vector<MODEL_LINE> lines;
    for (const std::string& r : raw) {
        MODEL_LINE m;
        const auto* s = reinterpret_cast<const unsigned char*>(r.data());
        for (std::size_t i = 0; i < r.size();) {
            unsigned char ch = s[i];
            std::size_t used = 1;
            if (utf8 && ch >= 0x80) {
                std::size_t expected = ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : ch >= 0xC0 ? 2 : 1;
                while (used < expected && i + used < r.size() && (s[i + used] & 0xC0) == 0x80) used++;
                std::uint32_t cp;
                ch = REFERENCE_UTF8(s + i, used, cp) == static_cast<int>(used) ? CP437_OF(cp) : '?';
            }
            if (m.KEPT.size() < 255) m.KEPT += static_cast<char>(ch);
            m.LENGTH++;
            i += used;
        }
        lines.push_back(m);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SCRATCH_FOLDER();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    WRITE_BYTES("data.dat", bytes);
    std::vector<MODEL_LINE> expected = MODEL(bytes);

    DATA_FILE file;
    bool ok;
    DATA_OPEN(file, "data.dat", ok);
    FUZZ_CHECK(ok);
    std::size_t n = 0;
    for (;;) {
        bool atEnd = DATA_EOF(file);
        TEXT line;
        DATA_READ_LINE(file, line, ok);
        FUZZ_CHECK(ok == !atEnd, "line %zu: end and read disagree", n + 1);
        if (!ok) break;
        FUZZ_CHECK(n < expected.size(), "a line too many");
        FUZZ_CHECK(line == expected[n].KEPT, "line %zu differs", n + 1);
        FUZZ_CHECK(file.LINE_LENGTH == expected[n].LENGTH, "line %zu: length %lld, expected %lld", n + 1,
                   file.LINE_LENGTH, expected[n].LENGTH);
        n++;
    }
    FUZZ_CHECK(n == expected.size(), "%zu lines read, %zu expected", n, expected.size());
    DATA_CLOSE(file);
    return 0;
}
