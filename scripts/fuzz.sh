#!/usr/bin/env bash
# Builds the libFuzzer target over the start-up reading and the roster (clang, with ASan and
# UBSan) in build-fuzz/ and runs it for a bounded time on the seed corpus of tests/fuzz/corpus.
# New inputs it finds go to build-fuzz/corpus, crashes to build-fuzz/artifacts.
# Usage: fuzz.sh [seconds] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build-fuzz}"
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"

command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 1; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
    -DKIRODA_SANITIZE=ON -DKIRODA_FUZZ=ON -DKIRODA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_startup

mkdir -p "$build/corpus" "$build/artifacts"
# The target saves the file three times per input; on tmpfs that costs no disk syncs.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
"$build/fuzz_startup" "$build/corpus" tests/fuzz/corpus \
    -dict=tests/fuzz/ini.dict -max_total_time="$seconds" -max_len=16384 -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$build/artifacts/" -print_final_stats=1
