// The graphics kernel's set-up: hardware detection, driver registration,
// initialisation with its default settings, results and the return to text.
// The drawing operations are in graph_draw.cpp.
#include "platform/graph.h"

#include <string>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graph_display.h"
#include "platform/graph_state.h"

// The kernel's picture. Only OPEN_PICTURE and RESET_GRAPH_KERNEL replace it, so CLOSE_GRAPH leaves
// it readable.
FRAME_BUFFER GRAPH_FRAME;
GRAPH_KERNEL_STATE GRAPH_KERNEL;

namespace {

// One row for each mode INIT_GRAPH can open. FIND_MODE needs both DRIVER and MODE to match.
struct MODE_INFO {
    int DRIVER, MODE, WIDTH, HEIGHT, COLOURS;
    int XASP;  // pixel width against a pixel height of 10000
};

// On a 4:3 monitor a 640 x 200 pixel is 0.4167 times as wide as it is high,
// a 640 x 350 pixel 0.775 times; 640 x 480 pixels are square.
const MODE_INFO MODES[] = {
    {CGA, CGA_HI, 640, 200, 2, 4167},
    {EGA, EGA_HI, 640, 350, 16, 7750},
    {VGA, VGA_HI, 640, 480, 16, 10000},
};
// The vertical side of every aspect ratio, so the CGA's ratio is 4167 / 10000.
constexpr int ASPECT_BASE = 10000;

// Set only by SET_GRAPHICS_HARDWARE and cleared by RESET_GRAPH_KERNEL. While true, the front end
// is never asked.
bool HARDWARE_FORCED = false;
int FORCED_HARDWARE = GR_NOT_DETECTED;
bool REGISTRATION_FAILS = false;
// These flags are set by REGISTER_BGI_DRIVER and cleared only by RESET_GRAPH_KERNEL.
bool CGA_REGISTERED = false;     // the CGA driver
bool EGAVGA_REGISTERED = false;  // the EGA/VGA driver

// A forced code is returned as given, even one outside CGA..PC3270. Otherwise it is VGA when
// TERMINAL_HAS_SIXEL is true and CGA when it is false.
int HARDWARE() {
    if (HARDWARE_FORCED) return FORCED_HARDWARE;
    if (!FRONT_END_SHOWS_PICTURES()) return GR_NOT_DETECTED;
    return TERMINAL_HAS_SIXEL() ? VGA : CGA;
}

// DETECT (0) and the negative results fall outside this range.
bool KNOWN_HARDWARE(int code) { return code >= CGA && code <= PC3270; }

bool EGAVGA_DRIVER(int driver) {
    return driver == EGA || driver == EGA64 || driver == EGA_MONO || driver == VGA;
}

// Gives 0 for hardware with no row in MODES, such as MCGA or GR_NOT_DETECTED.
int BEST_MODE(int driver) {
    switch (driver) {
        case CGA:
            return CGA_HI;
        case EGA:
            return EGA_HI;
        case VGA:
            return VGA_HI;
        default:
            return 0;
    }
}

// Graphics cards show the modes of the older cards they grew from.
bool HARDWARE_RUNS(int hardware, int driver) {
    switch (driver) {
        case CGA:
            return hardware == CGA || hardware == MCGA || hardware == EGA || hardware == EGA64 ||
                   hardware == VGA;
        case EGA:
            return hardware == EGA || hardware == VGA;
        case VGA:
            return hardware == VGA;
        default:
            return false;
    }
}

bool DRIVER_REGISTERED(int driver) {
    // EGA, EGA64, EGA_MONO and VGA share the single EGA/VGA flag.
    return driver == CGA ? CGA_REGISTERED : EGAVGA_DRIVER(driver) && EGAVGA_REGISTERED;
}

const MODE_INFO* FIND_MODE(int driver, int mode) {
    for (const MODE_INFO& m : MODES)
        if (m.DRIVER == driver && m.MODE == mode) return &m;
    return nullptr;
}

// The result of initialising driver and mode on the hardware, GR_OK when it can be done.
int INIT_CHECK(int hardware, int& driver, int& mode) {
    // DETECT rewrites the caller's driver and mode. For example, hardware EGA64 gives driver EGA64
    // and mode 0. That driver passes the linked-in check but fails HARDWARE_RUNS, so the result is
    // GR_NOT_DETECTED.
    if (driver == DETECT) {
        if (!KNOWN_HARDWARE(hardware)) return GR_NOT_DETECTED;
        driver = hardware;
        mode = BEST_MODE(hardware);
    }
    if (driver != CGA && !EGAVGA_DRIVER(driver)) return GR_FILE_NOT_FOUND;  // none linked in
    // For example, driver VGA on CGA hardware gives GR_NOT_DETECTED. EGA64 and EGA_MONO as drivers
    // never pass this check.
    if (!HARDWARE_RUNS(hardware, driver)) return GR_NOT_DETECTED;
    if (!DRIVER_REGISTERED(driver)) return GR_FILE_NOT_FOUND;
    // A driver with a mode it does not own fails here, such as EGA with VGA_HI.
    if (!FIND_MODE(driver, mode)) return GR_INVALID_MODE;
    return GR_OK;
}

void OPEN_PICTURE(const MODE_INFO& m) {
    // Starting from a fresh FRAME_BUFFER drops the previous picture's marks and operations. All
    // pixels start as colour 0, the background. RECORDED is set so the drawing operations are
    // logged for the character picture.
    GRAPH_FRAME = FRAME_BUFFER{};
    GRAPH_FRAME.WIDTH = m.WIDTH;
    GRAPH_FRAME.HEIGHT = m.HEIGHT;
    GRAPH_FRAME.COLOURS = m.COLOURS;
    GRAPH_FRAME.PIXELS.assign(static_cast<std::size_t>(m.WIDTH) * m.HEIGHT, 0);
    GRAPH_FRAME.RECORDED = true;
    GRAPH_FRAME.XASP = m.XASP;
    GRAPH_FRAME.YASP = ASPECT_BASE;

    GRAPH_KERNEL_STATE& k = GRAPH_KERNEL;
    k.ACTIVE = true;
    // MAX_COLOUR is 1 or 15, and the drawing and fill colours start at it.
    k.MAX_COLOUR = m.COLOURS - 1;
    k.XASP = m.XASP;
    k.YASP = ASPECT_BASE;
    k.COLOUR = k.MAX_COLOUR;
    k.FILL_PATTERN = SOLID_FILL;
    k.FILL_COLOUR = k.MAX_COLOUR;
    k.ORG_X = k.ORG_Y = 0;
    // The viewport and clip cover the whole screen, for example 0,0 to 639,199 on the CGA.
    k.VIEW = {0, 0, m.WIDTH - 1, m.HEIGHT - 1};
    k.CLIP = k.VIEW;

    SCREEN.GRAPHICS = true;
    GRAPHICS_PICTURE = SHOW_GRAPH_FRAME;
    GRAPHICS_GENERATION++;
}

}  // namespace

int REGISTER_BGI_DRIVER(int driver) {
    // A successful registration returns the driver number and leaves RESULT untouched.
    if (REGISTRATION_FAILS || (driver != CGA && !EGAVGA_DRIVER(driver))) {
        GRAPH_KERNEL.RESULT = GR_INVALID_DRIVER;
        return GR_INVALID_DRIVER;
    }
    if (driver == CGA)
        CGA_REGISTERED = true;
    else
        EGAVGA_REGISTERED = true;
    return driver;
}

void DETECT_GRAPH(int& driver, int& mode) {
    int hardware = HARDWARE();
    // No registration or mode check is done here; a forced unknown code comes back unchanged.
    driver = hardware;
    mode = BEST_MODE(hardware);
}

void INIT_GRAPH(int& driver, int& mode, const TEXT& /*path*/) {
    int result = INIT_CHECK(HARDWARE(), driver, mode);
    // A success also stores GR_OK, which overwrites any earlier unread failure.
    GRAPH_KERNEL.RESULT = result;
    if (result != GR_OK) {
        // Only driver carries the negative result; mode keeps whatever INIT_CHECK left in it.
        driver = result;
        return;
    }
    // This cannot be null, because INIT_CHECK returned GR_OK only after FIND_MODE matched.
    OPEN_PICTURE(*FIND_MODE(driver, mode));
}

int GRAPH_RESULT() {
    int result = GRAPH_KERNEL.RESULT;
    // Reading clears the result, so a second call returns GR_OK.
    GRAPH_KERNEL.RESULT = GR_OK;
    return result;
}

TEXT GRAPH_ERROR_MSG(int code) {
    switch (code) {
        case GR_OK:
            return "No error";
        case GR_NO_INIT_GRAPH:
            return "Graphics not initialised";
        case GR_NOT_DETECTED:
            return "Graphics hardware not detected";
        case GR_FILE_NOT_FOUND:
            return "Graphics driver not found";
        case GR_INVALID_DRIVER:
            return "Invalid graphics driver";
        case GR_INVALID_MODE:
            return "Invalid graphics mode for the selected driver";
        case GR_ERROR:
            return "Graphics error";
        default:
            // Any other code is shown with its number, for example "Graphics error (-5)".
            return "Graphics error (" + std::to_string(code) + ")";
    }
}

// Unlike CLOSE_GRAPH, this keeps the kernel ACTIVE.
void RESTORE_CRT_MODE() { SCREEN.GRAPHICS = false; }

void CLOSE_GRAPH() {
    SCREEN.GRAPHICS = false;
    GRAPH_KERNEL.ACTIVE = false;
}

bool GRAPHICS_ACTIVE() { return GRAPH_KERNEL.ACTIVE; }

// Before any picture WIDTH is 0, so this gives -1.
int GET_MAX_X() { return GRAPH_FRAME.WIDTH - 1; }

int GET_MAX_Y() { return GRAPH_FRAME.HEIGHT - 1; }

void SET_GRAPHICS_HARDWARE(int code) {
    HARDWARE_FORCED = true;
    FORCED_HARDWARE = code;
}

void SET_DRIVER_REGISTRATION_FAILS(bool fails) { REGISTRATION_FAILS = fails; }

void RESET_GRAPH_KERNEL() {
    SCREEN.GRAPHICS = false;
    GRAPH_KERNEL = GRAPH_KERNEL_STATE{};
    GRAPH_FRAME = FRAME_BUFFER{};
    HARDWARE_FORCED = false;
    REGISTRATION_FAILS = false;
    CGA_REGISTERED = false;
    EGAVGA_REGISTERED = false;
    // The display hook is cleared only when it is the kernel's own.
    if (GRAPHICS_PICTURE == SHOW_GRAPH_FRAME) GRAPHICS_PICTURE = nullptr;
}
