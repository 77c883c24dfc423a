// The teletype front end: used when standard input or output is not a
// terminal. Keys come from standard input through the key decoder (a line
// end, LF or CR LF or CR, is one Enter); the screen goes to standard output
// as plain UTF-8 lines without escape codes, each row once, when the cursor
// leaves it, so that `kirvanel < answers.txt > transcript.txt` shows every
// question as its prompt followed by the answer typed. Beeps are not written.
//
// Input that is not a terminal is taken one key at a time as the program
// asks for it: nothing of it counts as typed ahead, so that a flush of the
// keyboard before a pause does not swallow the answers that follow.
#pragma once

void START_TELETYPE_FRONT_END();
