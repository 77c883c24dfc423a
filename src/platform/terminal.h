// The terminal front end: the screen model shown on a real terminal (raw
// mode, alternate screen, colours, cursor shapes), keys read and decoded
// from it. Used when standard input and output are both terminals.
//
// Escape sequences sent besides those of the renderer (terminal_render.h):
//   ESC [ ? 1049 h / l   enter / leave the alternate screen
//   ESC [ ? 7 l / h      autowrap off while drawing / back on at the end
//   ESC [ r              the whole screen as scroll region, at start and end
//   ESC [ c              device-attributes query (the reply tells of sixel)
//   ESC [ 16 t / 14 t    character cell / text area size queries, in pixels
//   ESC [ ? 2;1;0 S      graphics area size query (XTSMGRAPHICS): also the
//                        largest sixel image the terminal shows
//                        (these at start and after a resize: the picture's size,
//                        when the kernel does not know the window's pixels)
//   ESC _ G ...a=q... ESC \  kitty graphics query (not on the Linux console)
//   ESC [ 0 q            the terminal's own cursor shape again
#pragma once

#include <string>

// Puts standard input into raw mode, enters the alternate screen and
// installs the front end. Does not wait for anything.
void START_TERMINAL_FRONT_END();

// The last lines of the text window (rows 4..24) as the user last saw them,
// the last few that are not empty, as UTF-8 lines (the restored terminal settings turn each line
// feed into CR LF): what stays in the shell.
std::string CLOSING_LINES();
