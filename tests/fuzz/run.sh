#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for FUZZ_SECONDS (60 by default),
# starting from its seed corpus in tests/fuzz/corpus. Any finding (a failed
# check, a crash, a leak, undefined behaviour, a time-out) fails the run; the
# input that caused it is left in build-fuzz/findings/.
#   FUZZ_SECONDS=300 sh tests/fuzz/run.sh           all targets, 5 minutes each
#   FUZZ_SECONDS=300 sh tests/fuzz/run.sh data_file one target
set -eu
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
    echo "fuzz: clang++ with libFuzzer is not installed; the fuzz targets are skipped"
    exit 0
fi

launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
[ -f $build/build.ninja ] ||
    cmake -S tests/fuzz -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++ $launcher >/dev/null
cmake --build $build -j "${JOBS:-2}"

# Absolute paths: the targets work in a scratch folder of their own.
root=$(pwd)
targets=${*:-$(cd tests/fuzz/targets && ls *.cpp | sed 's/\.cpp$//')}
mkdir -p $build/findings
failed=""
for target in $targets; do
    work=$root/$build/corpus/$target
    mkdir -p "$work"
    echo "fuzz: $target for $seconds s"
    # The first folder gathers what the run finds; the seeds are only read.
    if ! ./$build/fuzz_$target -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
            -max_len=16384 -print_final_stats=1 -artifact_prefix="$root/$build/findings/$target-" \
            "$work" "$root/tests/fuzz/corpus/$target" >$build/$target.log 2>&1; then
        failed="$failed $target"
        tail -n 40 $build/$target.log
    fi
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units)' $build/$target.log | sed "s/^/fuzz: $target: /"
done
if [ -n "$failed" ]; then
    echo "fuzz: findings in:$failed (inputs in $build/findings/)"
    exit 1
fi
echo "fuzz: no findings"
