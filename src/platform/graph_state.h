// The graphics kernel's settings, shared by its set-up and its drawing
// operations; nothing outside the kernel reads them.
#pragma once

#include "platform/graph.h"

struct GRAPH_KERNEL_STATE {
    bool ACTIVE = false;  // between INIT_GRAPH and CLOSE_GRAPH
    int RESULT = 0;       // for GRAPH_RESULT
    int MAX_COLOUR = 0;
    int XASP = 10000, YASP = 10000;
    int COLOUR = 0;  // drawing colour
    int FILL_PATTERN = 1, FILL_COLOUR = 0;
    int ORG_X = 0, ORG_Y = 0;  // top left of the viewport: 0, 0 of the drawing operations
    GRAPH_RECT VIEW;           // the viewport on the screen
    GRAPH_RECT CLIP;           // where drawing may change pixels
};

extern GRAPH_KERNEL_STATE GRAPH_KERNEL;
