#include "platform/deflate.h"

#include <cstdint>

namespace {

// Deflate writes its bits from the least significant end of each byte.
struct BIT_WRITER {
    std::string& BYTES;
    std::uint64_t BITS = 0;
    int COUNT = 0;
};

void PUT_BITS(BIT_WRITER& w, std::uint32_t value, int count) {
    w.BITS |= static_cast<std::uint64_t>(value) << w.COUNT;
    w.COUNT += count;
    while (w.COUNT >= 8) {
        w.BYTES += static_cast<char>(w.BITS & 0xFFu);
        w.BITS >>= 8;
        w.COUNT -= 8;
    }
}

// Huffman codes are sent from their most significant bit: reversed here.
void PUT_CODE(BIT_WRITER& w, std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; i++) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    PUT_BITS(w, reversed, length);
}

// The fixed literal/length codes of deflate.
void PUT_SYMBOL(BIT_WRITER& w, int symbol) {
    if (symbol < 144) return PUT_CODE(w, 0x30u + static_cast<std::uint32_t>(symbol), 8);
    if (symbol < 256) return PUT_CODE(w, 0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    if (symbol < 280) return PUT_CODE(w, static_cast<std::uint32_t>(symbol - 256), 7);
    PUT_CODE(w, 0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

constexpr int MIN_COPY = 3, MAX_COPY = 258;
const int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of length bytes from distance 1 to 4 back: distance codes 0 to 3
// carry no extra bits.
void PUT_COPY(BIT_WRITER& w, int length, int distance) {
    int code = 28;
    while (LENGTH_BASE[code] > length) code--;
    PUT_SYMBOL(w, 257 + code);
    PUT_BITS(w, static_cast<std::uint32_t>(length - LENGTH_BASE[code]), LENGTH_EXTRA[code]);
    PUT_CODE(w, static_cast<std::uint32_t>(distance - 1), 5);
}

std::uint32_t ADLER32(const std::string& data) {
    // 5552 bytes is the most that can be summed before the sums must be reduced.
    constexpr std::size_t BLOCK = 5552;
    std::uint32_t a = 1, b = 0;
    for (std::size_t start = 0; start < data.size(); start += BLOCK) {
        std::size_t end = start + BLOCK < data.size() ? start + BLOCK : data.size();
        for (std::size_t i = start; i < end; i++) {
            a += static_cast<unsigned char>(data[i]);
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return (b << 16) | a;
}

// How many bytes from at repeat those unit bytes before them, at most MAX_COPY.
int REPEATED(const std::string& data, std::size_t at, std::size_t unit) {
    if (at < unit) return 0;
    std::size_t n = 0;
    while (n < MAX_COPY && at + n < data.size() && data[at + n] == data[at + n - unit]) n++;
    return static_cast<int>(n);
}

}  // namespace

void ZLIB_OF_RUNS(const std::string& data, int unit, std::string& out) {
    std::size_t back = unit >= 1 && unit <= 4 ? static_cast<std::size_t>(unit) : 1;
    out += "\x78\x01";  // deflate, 32 KB window, no dictionary, fastest
    BIT_WRITER w{out};
    PUT_BITS(w, 1, 1);  // the last block
    PUT_BITS(w, 1, 2);  // with the fixed codes
    std::size_t at = 0;
    while (at < data.size()) {
        int run = REPEATED(data, at, back);
        if (run >= MIN_COPY) {
            PUT_COPY(w, run, static_cast<int>(back));
            at += static_cast<std::size_t>(run);
        } else {
            PUT_SYMBOL(w, static_cast<unsigned char>(data[at]));
            at++;
        }
    }
    PUT_SYMBOL(w, 256);  // the end of the block
    if (w.COUNT > 0) PUT_BITS(w, 0, 8 - w.COUNT);
    std::uint32_t check = ADLER32(data);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((check >> shift) & 0xFFu);
}
