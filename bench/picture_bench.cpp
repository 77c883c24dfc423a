// Time to make the picture of a graphics diagram of 400 observations for a
// terminal: drawn again at the display's size (sixel and kitty bytes) for
// the cell sizes of small and large terminal fonts, and the character
// picture; with the bytes each sends.

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/graph_display.h"

namespace {

// The kernel's picture of a diagram-like scene: a frame, axes, 400 discs
// and a line, and the labels.
void DRAW_SCENE(int hardware) {
    RESET_GRAPH_KERNEL();
    SET_GRAPHICS_HARDWARE(hardware);
    REGISTER_BGI_DRIVER(hardware);
    int driver = DETECT, mode = 0;
    INIT_GRAPH(driver, mode, "");
    int max_y = GET_MAX_Y();
    RECTANGLE(0, 0, 639, max_y);
    LINE(110, max_y - 20, 610, max_y - 20);
    LINE(110, max_y - 20, 110, 10);
    unsigned seed = 1;
    for (int i = 0; i < 400; i++) {
        seed = seed * 1103515245u + 12345u;
        int x = 120 + i * 488 / 400,
            y = max_y - 30 - i * (max_y - 50) / 400 + static_cast<int>((seed >> 16) % 41) - 20;
        CIRCLE(x, y, 3);
        FLOOD_FILL(x, y, GET_COLOR());
    }
    LINE(120, max_y - 30, 608, 20);
    OUT_TEXT_XY(8, 10, "        16.500");
    OUT_TEXT_XY(8, max_y - 28, "         2.500");
    OUT_TEXT_XY(8, max_y - 12, "    1.000          X1          8.000");
}

void TIME(const char* what, int rounds, void (*make)(std::string&)) {
    std::string bytes;
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; r++) {
        bytes.clear();
        make(bytes);
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
    std::printf("  %-34s %8.2f ms  %9zu bytes\n", what, ms, bytes.size());
}

}  // namespace

int main() {
    struct {
        const char* NAME;
        int HARDWARE;
    } modes[] = {{"VGA 640 x 480", VGA}, {"CGA 640 x 200", CGA}};
    struct {
        int W, H;
    } cells[] = {{7, 12}, {10, 20}, {15, 31}, {24, 48}};
    for (const auto& m : modes) {
        DRAW_SCENE(m.HARDWARE);
        std::printf("%s, 400 discs:\n", m.NAME);
        for (const auto& c : cells) {
            TERMINAL_CELL_WIDTH = c.W;
            TERMINAL_CELL_HEIGHT = c.H;
            PICTURE_PLACE p = PLACE_PICTURE(GRAPH_FRAME, c.W, c.H);
            char what[80];
            std::snprintf(what, sizeof what, "sixel, %dx%d cells (%dx%d)", c.W, c.H, p.WIDTH, p.HEIGHT);
            TIME(what, 5, [](std::string& b) {
                SIXEL_PICTURE(GRAPH_FRAME, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT, 0, 0, b);
            });
            std::snprintf(what, sizeof what, "kitty, %dx%d cells", c.W, c.H);
            TIME(what, 5, [](std::string& b) {
                KITTY_PICTURE(GRAPH_FRAME, TERMINAL_CELL_WIDTH, TERMINAL_CELL_HEIGHT, b);
            });
        }
        TIME("characters", 20, [](std::string& b) { CHARACTER_PICTURE(GRAPH_FRAME, b); });
    }
    RESET_GRAPH_KERNEL();
}
