// The main flow: start-up, the analyses one after another, and the exit.
#pragma once

// Runs the whole program with its command line; returns the exit code.
int KIRVANEL_MAIN(int argc, char** argv);
