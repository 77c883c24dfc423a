#!/bin/sh
# Installs what the build needs on a fresh Debian machine: a C++20 compiler,
# CMake, Ninja, GoogleTest, GMP (exact arithmetic in the reference checks of
# the tests), zlib (the tests read the program's picture streams back with
# it), clang-format and clang-tidy (the style checks), and for the
# checks of the installation mandoc and groff (the manual page's lint),
# dpkg-deb and readelf (the package's contents), and clang with libFuzzer (the
# fuzz targets). Does nothing when everything is there.
missing=""
command -v g++ >/dev/null 2>&1 || missing="$missing g++"
command -v cmake >/dev/null 2>&1 || missing="$missing cmake"
command -v ninja >/dev/null 2>&1 || missing="$missing ninja-build"
[ -f /usr/include/gtest/gtest.h ] || missing="$missing libgtest-dev"
[ -f /usr/include/gmpxx.h ] || missing="$missing libgmp-dev"
[ -f /usr/include/zlib.h ] || missing="$missing zlib1g-dev"
command -v clang-format >/dev/null 2>&1 || missing="$missing clang-format"
command -v run-clang-tidy >/dev/null 2>&1 || missing="$missing clang-tidy"
command -v mandoc >/dev/null 2>&1 || missing="$missing mandoc"
command -v groff >/dev/null 2>&1 || missing="$missing groff-base"
command -v dpkg-deb >/dev/null 2>&1 || missing="$missing dpkg"
command -v readelf >/dev/null 2>&1 || missing="$missing binutils"
command -v clang++ >/dev/null 2>&1 || missing="$missing clang"
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 || missing="$missing libclang-rt-dev"
[ -n "$missing" ] || exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -q && $SUDO apt-get install -y -q $missing
