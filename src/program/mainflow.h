// The main flow: start-up, the analyses one after another, and the exit.
#pragma once

// Runs the whole program with its command line; returns the exit code.
int KIRVANEL_MAIN(int argc, char** argv);

// The analyses from the first data source question to the exit, on the
// console as it stands (tests run it on the memory console after the frame).
[[noreturn]] void RUN_ANALYSES();
