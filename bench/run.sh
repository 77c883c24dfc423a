#!/bin/sh
# Start-up time and bytes per keystroke of the program in an 80 x 25
# pseudo-terminal (see bench/keystroke_bytes.cpp).
#   sh bench/run.sh                      runs build/kirvanel
#   sh bench/run.sh COMMAND [ARGS...]    runs any other command
# KEY=... sets the key typed (default "a"), SETTLE=... the quiet time in ms.
set -e
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target keystroke_bytes kirvanel -j 1
[ $# -gt 0 ] || set -- build/kirvanel
./build/keystroke_bytes --key "${KEY:-a}" --settle "${SETTLE:-200}" -- "$@"
