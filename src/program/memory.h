// The memory check of start-up: the free memory against the amount the
// program needs, then the data store and every work area in one step.
#pragma once

// The amount that the start-up line reports as required, counted with the
// element sizes of the original machine (real 6 bytes, name 11, text 256 ...).
constexpr long REQUIRED_MEMORY = 116576;

// The size in bytes of the largest block of memory the process can still get.
long LARGEST_FREE_BLOCK();

// "HEAP AVAILABLE: n, REQUIRED: 116576", then the areas, or "OUT OF MEMORY"
// and the end of the program.
void ALLOCATE_STORE();
