// Draws a graphics scatter diagram of examples/sample.dat as a VGA shows it
// (640 x 480, 16 colours) and writes the program's own framebuffer as a PNG
// image: the picture of the README. The program runs on the memory console
// with the answers a user would type, so the picture is the program's and
// nobody's screenshot.
//   build/diagram_png [OUTPUT.png]     from the repository root
// The PNG is written without any library: palette colours, one byte a pixel,
// compressed as runs of equal bytes (platform/deflate.h), which is what a
// diagram on a black screen needs.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogue/answers.h"
#include "input/settings.h"
#include "platform/console.h"
#include "platform/deflate.h"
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

void PUT_BIG_ENDIAN(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFFu);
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
    std::string compressed;
    ZLIB_OF_RUNS(rows, 1, compressed);
    PUT_CHUNK(png, "IDAT", compressed);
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
