// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input), a scratch folder as the current
// directory, and a reference UTF-8 decoder written from the definition of
// the encoding, independent of the program's own.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "FUZZ CHECK FAILED %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, "" __VA_ARGS__);                                                  \
            std::fprintf(stderr, "\n");                                                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// A fresh scratch folder, made the current directory once per process.
inline const std::string& SCRATCH_FOLDER() {
    static const std::string folder = [] {
        // In memory where the host has it: the targets write a file per input.
        char pattern[] = "/dev/shm/kvfuzz-XXXXXX";
        if (access("/dev/shm", W_OK) != 0) std::snprintf(pattern, sizeof pattern, "/tmp/kvfuzz-XXXXXX");
        if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) std::abort();
        static char removed[sizeof pattern];  // outlives the text at the exit
        std::memcpy(removed, pattern, sizeof pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return std::string(pattern);
    }();
    return folder;
}

inline void WRITE_BYTES(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string READ_BYTES(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The well-formed UTF-8 sequence at s[0..n): its length (1 to 4) and code
// point, or 0 when the bytes there are not one.
inline int REFERENCE_UTF8(const unsigned char* s, std::size_t n, std::uint32_t& cp) {
    if (n == 0) return 0;
    unsigned char b = s[0];
    int more;
    std::uint32_t least;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        more = 1, cp = b & 0x1Fu, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        more = 2, cp = b & 0x0Fu, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        more = 3, cp = b & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (n < static_cast<std::size_t>(more) + 1) return 0;
    for (int i = 1; i <= more; i++) {
        if ((s[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i] & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return more + 1;
}

// The bytes s[0..n) (fewer than a whole sequence) can be completed to a
// well-formed sequence.
inline bool REFERENCE_UTF8_PREFIX(const unsigned char* s, std::size_t n) {
    unsigned char full[4] = {s[0], 0x80, 0x80, 0x80};
    for (std::size_t i = 1; i < n && i < 4; i++) full[i] = s[i];
    std::uint32_t cp;
    if (n >= 2) return REFERENCE_UTF8(full, 4, cp) > static_cast<int>(n);
    for (int second = 0x80; second <= 0xBF; second++) {
        full[1] = static_cast<unsigned char>(second);
        if (REFERENCE_UTF8(full, 4, cp) > 1) return true;
    }
    return false;
}
