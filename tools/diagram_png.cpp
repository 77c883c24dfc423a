// Draws a graphics scatter diagram of examples/sample.dat as a VGA shows it
// (640 x 480, 16 colours) and writes the program's own framebuffer as a PNG
// image: the picture of the README. The program runs on the memory console
// with the answers a user would type, so the picture is the program's and
// nobody's screenshot.
//   build/diagram_png [OUTPUT.png]     from the repository root
// The PNG is written without any library: palette colours, one byte a pixel,
// compressed with the fixed codes of deflate and runs of equal bytes only,
// which is what a diagram on a black screen needs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/answers.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/memory_console.h"
#include "platform/text.h"
#include "program/frame.h"
#include "program/mainflow.h"
#include "report/settings.h"
#include "statistics/store.h"

namespace {

// The answers: the sample data, the report thrown away (NUL, which exists,
// so it is overwritten), Y explained by
// X1, then one graphics diagram of Y against X1 with the regression line, on
// the VGA. The answers end at the key that would end the display.
const char* const ANSWERS =
    "y\rexamples\\sample.dat\r\r\rnul\ry\r\r\rn\rn\rY\rX1\rn\rn\ry\r"
    "n\rX1\rY\ry\rn\r";

// The EGA/VGA default palette.
const unsigned char PALETTE[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// ---- deflate with the fixed codes ----

struct BIT_WRITER {
    std::string BYTES;
    std::uint32_t BITS = 0;
    int COUNT = 0;
};

// Bits go in from the least significant end of each byte.
void PUT_BITS(BIT_WRITER& w, std::uint32_t value, int count) {
    for (int i = 0; i < count; i++) {
        w.BITS |= ((value >> i) & 1u) << w.COUNT;
        if (++w.COUNT == 8) {
            w.BYTES += static_cast<char>(w.BITS);
            w.BITS = 0;
            w.COUNT = 0;
        }
    }
}

// Huffman codes go in from their most significant bit.
void PUT_CODE(BIT_WRITER& w, std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; i--) PUT_BITS(w, (code >> i) & 1u, 1);
}

void PUT_SYMBOL(BIT_WRITER& w, int symbol) {
    if (symbol < 144) return PUT_CODE(w, 0x30u + static_cast<std::uint32_t>(symbol), 8);
    if (symbol < 256) return PUT_CODE(w, 0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
    if (symbol < 280) return PUT_CODE(w, static_cast<std::uint32_t>(symbol - 256), 7);
    PUT_CODE(w, 0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

const int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A copy of the byte before, length times (3..258): distance 1.
void PUT_RUN(BIT_WRITER& w, int length) {
    int code = 28;
    while (LENGTH_BASE[code] > length) code--;
    PUT_SYMBOL(w, 257 + code);
    PUT_BITS(w, static_cast<std::uint32_t>(length - LENGTH_BASE[code]), LENGTH_EXTRA[code]);
    PUT_CODE(w, 0, 5);
}

std::uint32_t ADLER32(const std::string& data) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PUT_BIG_ENDIAN(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFFu);
}

// The zlib stream of data: one final block with the fixed codes.
std::string ZLIB_COMPRESS(const std::string& data) {
    BIT_WRITER w;
    w.BYTES = "\x78\x01";
    PUT_BITS(w, 1, 1);  // the last block
    PUT_BITS(w, 1, 2);  // fixed codes
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t run = 0;
        while (i > 0 && i + run < data.size() && run < 258 && data[i + run] == data[i - 1]) run++;
        if (run >= 3) {
            PUT_RUN(w, static_cast<int>(run));
            i += run;
        } else {
            PUT_SYMBOL(w, static_cast<unsigned char>(data[i]));
            i++;
        }
    }
    PUT_SYMBOL(w, 256);
    if (w.COUNT > 0) PUT_BITS(w, 0, 8 - w.COUNT);
    PUT_BIG_ENDIAN(w.BYTES, ADLER32(data));
    return w.BYTES;
}

// ---- PNG ----

std::uint32_t CRC32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PUT_CHUNK(std::string& png, const std::string& type, const std::string& data) {
    PUT_BIG_ENDIAN(png, static_cast<std::uint32_t>(data.size()));
    png += type + data;
    PUT_BIG_ENDIAN(png, CRC32(type + data));
}

std::string PNG_IMAGE(const FRAME_BUFFER& frame) {
    std::string header;
    PUT_BIG_ENDIAN(header, static_cast<std::uint32_t>(frame.WIDTH));
    PUT_BIG_ENDIAN(header, static_cast<std::uint32_t>(frame.HEIGHT));
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8 bits, palette, no interlace
    std::string palette;
    for (const auto& rgb : PALETTE) palette += std::string(reinterpret_cast<const char*>(rgb), 3);
    std::string rows;
    for (int y = 0; y < frame.HEIGHT; y++) {
        rows += '\0';  // no filter
        for (int x = 0; x < frame.WIDTH; x++) {
            int colour = frame.PIXELS[static_cast<std::size_t>(y * frame.WIDTH + x)];
            rows += static_cast<char>(frame.COLOURS == 2 ? (colour ? 15 : 0) : colour & 15);
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PUT_CHUNK(png, "IHDR", header);
    PUT_CHUNK(png, "PLTE", palette);
    PUT_CHUNK(png, "IDAT", ZLIB_COMPRESS(rows));
    PUT_CHUNK(png, "IEND", "");
    return png;
}

// The run of the program up to the key that ends the display; the picture
// stays in the framebuffer after the end.
bool DRAW_DIAGRAM() {
    MEMORY_CONSOLE_RESET();
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(VGA);
    CLEAR_END_HANDLERS();
    SET_END_OF_INPUT_HANDLER(nullptr);
    RESET_ANSWERS();
    RESET_REPORT_SETTINGS();
    RESET_INPUT_SETTINGS();
    ALLOCATE_AREAS();
    START_TIME = CLOCK_SECONDS();
    START_FRAME();
    MEMORY_KEYS(ANSWERS);
    try {
        RUN_ANALYSES();
    } catch (const PROGRAM_ENDED&) {
    }
    return GRAPH_FRAME.WIDTH == 640 && GRAPH_FRAME.HEIGHT == 480;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "docs/diagram.png";
    if (!DRAW_DIAGRAM()) {
        std::fprintf(stderr, "diagram_png: no VGA picture was drawn (run it from the repository root)\n%s\n",
                     SCREEN_TEXT().c_str());
        return 1;
    }
    std::string png = PNG_IMAGE(GRAPH_FRAME);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        std::perror(path.c_str());
        return 1;
    }
    std::printf("%s: %d x %d pixels, %zu bytes\n", path.c_str(), GRAPH_FRAME.WIDTH, GRAPH_FRAME.HEIGHT,
                png.size());
    return 0;
}
