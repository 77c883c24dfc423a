// The graphics kernel: the BGI operations the diagrams use, as the program's
// own code over a framebuffer, with the BGI's driver, mode and result numbers.
// Coordinates of the drawing operations are relative to the viewport (its top
// left pixel is 0, 0); nothing is ever drawn outside the clipping rectangle
// or the framebuffer, whatever the arguments.
//
// Hardware: a terminal that shows pictures in pixels (kitty graphics or
// sixel) in cells large enough for a legible picture counts as a VGA, any
// other terminal as a CGA; the teletype and memory front ends have no graphics
// hardware. Tests set the hardware with SET_GRAPHICS_HARDWARE.
#pragma once

#include <vector>

#include "platform/types.h"

// Drivers, also the hardware codes of DETECT_GRAPH.
constexpr int DETECT = 0, CGA = 1, MCGA = 2, EGA = 3, EGA64 = 4, EGA_MONO = 5, IBM8514 = 6, HERC_MONO = 7,
              ATT400 = 8, VGA = 9, PC3270 = 10;
// The modes this kernel can show.
constexpr int CGA_HI = 4;  // 640 x 200, two colours
constexpr int EGA_HI = 1;  // 640 x 350, 16 colours
constexpr int VGA_HI = 2;  // 640 x 480, 16 colours

// Results (GRAPH_RESULT) and the driver number INIT_GRAPH returns on failure.
constexpr int GR_OK = 0;
constexpr int GR_NO_INIT_GRAPH = -1;
constexpr int GR_NOT_DETECTED = -2;
constexpr int GR_FILE_NOT_FOUND = -3;
constexpr int GR_INVALID_DRIVER = -4;
constexpr int GR_INVALID_MODE = -10;
constexpr int GR_ERROR = -11;

// Fill patterns: the empty fill paints the background colour. Patterns 2..11
// exist in the BGI; this kernel paints them solid.
constexpr int EMPTY_FILL = 0, SOLID_FILL = 1, USER_FILL = 12;

constexpr int MAX_GRAPH_WIDTH = 640, MAX_GRAPH_HEIGHT = 480;

// A character that OUT_TEXT_XY drew, at the absolute pixel of its top left
// corner, so that a character display can show it as a character. Blanks
// before the first and after the last other character of a text leave none.
struct GRAPH_TEXT_MARK {
    int X = 0, Y = 0;
    unsigned char CH = ' ';
};

struct GRAPH_RECT {  // absolute pixels, inclusive
    int X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;
};

// A drawing operation as the kernel carried it out, in absolute pixels, so
// that a display can draw the picture again at its own resolution.
enum GRAPH_OP_KIND { OP_PIXEL, OP_LINE, OP_ELLIPSE, OP_BAR, OP_FILL, OP_TEXT };
struct GRAPH_OP {
    GRAPH_OP_KIND KIND = OP_PIXEL;
    // pixel: X1, Y1; line: from X1, Y1 to X2, Y2; ellipse: centre X1, Y1 and
    // radii X2, Y2; bar: corners X1, Y1 and X2, Y2 (inside CLIP); fill: the
    // seed X1, Y1; text: the top left of its first glyph X1, Y1.
    long long X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int COLOUR = 0;   // the colour drawn, or the fill's colour (a bar, a fill)
    int BORDER = 0;   // a fill: the colour that bounds it
    GRAPH_RECT CLIP;  // the pixels the operation could change
    GRAPH_RECT AREA;  // a fill: the pixels it reached lie inside (empty when none)
    TEXT CHARS;       // a text: the characters drawn, 0 for one left out by clipping
};

// The picture: WIDTH x HEIGHT colour numbers, row by row from the top left
// (pixel x, y is PIXELS[y * WIDTH + x]), the characters drawn on it, and,
// when RECORDED, every drawing operation that made it, in order.
struct FRAME_BUFFER {
    int WIDTH = 0, HEIGHT = 0;
    int COLOURS = 0;  // 2 or 16
    std::vector<unsigned char> PIXELS;
    std::vector<GRAPH_TEXT_MARK> MARKS;
    bool RECORDED = false;
    std::vector<GRAPH_OP> OPS;
    int XASP = 10000, YASP = 10000;  // the pixels' aspect ratio the circles followed
};

// The kernel's picture; it stays readable after CLOSE_GRAPH until the next
// INIT_GRAPH.
extern FRAME_BUFFER GRAPH_FRAME;

// ---- Set-up ----
// Registers a linked-in driver (CGA, or the EGA/VGA driver by EGA, EGA64,
// EGA_MONO or VGA). Returns the driver number, or a negative result (also kept
// for GRAPH_RESULT) when the driver cannot be registered.
int REGISTER_BGI_DRIVER(int driver);
// The graphics hardware (a hardware code, GR_NOT_DETECTED for none) and the
// best mode of its driver (0 without hardware or driver).
void DETECT_GRAPH(int& driver, int& mode);
// Switches to graphics: driver DETECT picks the detected driver and its best
// mode. On failure driver holds the (negative) result, which GRAPH_RESULT also
// gives. The driver path is not used: every driver is linked in.
void INIT_GRAPH(int& driver, int& mode, const TEXT& path);
int GRAPH_RESULT();  // the last result; reading it resets it to GR_OK
TEXT GRAPH_ERROR_MSG(int code);
void RESTORE_CRT_MODE();  // back to the text screen
void CLOSE_GRAPH();       // back to the text screen; the kernel shuts down
bool GRAPHICS_ACTIVE();

// ---- Settings ----
int GET_MAX_X();  // highest pixel column of the picture (-1 before any picture)
int GET_MAX_Y();  // highest pixel row
// Absolute corners; clip true keeps drawing inside the viewport. A viewport
// that reaches beyond the screen is clipped to the screen; an empty or
// wholly off-screen one is refused with GR_ERROR.
void SET_VIEW_PORT(int x1, int y1, int x2, int y2, bool clip);
int GET_COLOR();
void SET_FILL_STYLE(int pattern, int colour);

// ---- Drawing ----
void PUT_PIXEL(int x, int y, int colour);
int GET_PIXEL(int x, int y);  // 0 outside the screen
void LINE(int x1, int y1, int x2, int y2);
void RECTANGLE(int x1, int y1, int x2, int y2);
// The radius counts horizontal pixels; the vertical radius follows the aspect
// ratio of the pixels, so that the circle looks round on the screen.
void CIRCLE(int x, int y, int radius);
void BAR(int x1, int y1, int x2, int y2);  // filled with the fill style, no border
// Fills the area around x, y that the border colour encloses with the fill style.
void FLOOD_FILL(int x, int y, int border);
// The default 8 x 8 font, horizontal, the top left corner at x, y. With
// clipping, a character that does not fit the viewport wholly is left out.
void OUT_TEXT_XY(int x, int y, const TEXT& text);

// ---- Tests ----
// Forces a hardware code (any value, GR_NOT_DETECTED for none), instead of the
// detection from the front end.
void SET_GRAPHICS_HARDWARE(int code);
// Makes every driver registration fail (true) or succeed again.
void SET_DRIVER_REGISTRATION_FAILS(bool fails);
// Text screen, no drivers registered, hardware from the front end, result 0.
void RESET_GRAPH_KERNEL();
