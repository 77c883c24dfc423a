#!/bin/sh
# The program's benchmarks:
#   - start-up time and bytes per keystroke in an 80 x 25 pseudo-terminal:
#     a typed character, and an Enter at a full text window, split into new
#     characters and control bytes (bench/keystroke_bytes.cpp);
#   - a whole batch analysis of 400 x 25 data: time and peak memory
#     (bench/batch_bench.cpp);
#   - one estimation at capacity and the number texts (analysis_bench,
#     format_bench);
#   - the CPU time of reading 400 x 25 values from a file (read_bench);
#   - the time and bytes of a diagram's picture for a terminal (picture_bench).
#   sh bench/run.sh                      all of them on build/kirvanel
#   sh bench/run.sh COMMAND [ARGS...]    the keystroke bench on another command
# KEY=... sets the key typed (default "a"), SETTLE=... the quiet time in ms.
set -e
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target keystroke_bytes batch_bench analysis_bench format_bench read_bench picture_bench kirvanel -j 1
if [ $# -gt 0 ]; then
    ./build/keystroke_bytes --key "${KEY:-a}" --settle "${SETTLE:-200}" -- "$@"
    exit
fi
./build/keystroke_bytes --key "${KEY:-a}" --settle "${SETTLE:-200}" -- build/kirvanel
./build/batch_bench 20
./build/analysis_bench
./build/format_bench
./build/read_bench
./build/picture_bench
