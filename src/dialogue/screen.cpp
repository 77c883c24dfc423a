/*
 * Sets yellow on black, the colours every writer returns to after highlights.
 */
#include "dialogue/screen.h"

#include "platform/console.h"

void SET_FRAME_COLOURS() {
    TEXT_COLOR(NORMAL_TEXT);
    TEXT_BACKGROUND(NORMAL_BACK);
}
