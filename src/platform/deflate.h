// A zlib stream (RFC 1950 around one deflate block of RFC 1951) for pictures:
// only the fixed codes, and copies of the bytes one unit back, which is what
// a picture on a black screen needs (long runs of one pixel) at a few
// instructions a byte and without a library.
#pragma once

#include <string>

// Appends to out the zlib stream of data, where a run of bytes that repeat
// the unit bytes before them (unit 1: one byte; 3: an RGB pixel) is one copy.
void ZLIB_OF_RUNS(const std::string& data, int unit, std::string& out);
