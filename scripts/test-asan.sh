#!/usr/bin/env bash
# Builds the whole program and test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own and runs the suite there. Any report fails the test that made it.
# Usage: test-asan.sh [build folder] [jobs] [build|suite]
#   build: only configure and build; suite: only run the suite of a tree built before (make test
#   runs them as two phases).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-asan}"
jobs="${2:-$(nproc)}"
part="${3:-}"
supp="$PWD/tests/sanitizers"
unset MAKEFLAGS MAKELEVEL MFLAGS

# A new tree is a Ninja one: its build prints one line per step and no folder it enters or
# leaves. A tree made before keeps its generator (CMake cannot change it).
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
if [ "$part" != suite ]; then
    # -O1 and line tables only, as the sanitizers' own guides advise: every report still names its
    # file and line, and the tree builds in two thirds of the time -O2 -g takes.
    cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRODA_SANITIZE=ON \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
    cmake --build "$build" -j"$jobs"
fi
[ "$part" != build ] || exit 0

# Leaks are checked; what Qt and the libraries below it keep until exit is listed in lsan.supp.
# No strict_string_checks: libxkbcommon-x11 hands strndup() atom names that are not
# NUL-terminated (legal for strndup), which that mode reports as an overflow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp:${UBSAN_OPTIONS:-}"
cd "$build"
# The package test (label package) is left out: it builds the package from debian/ with the
# package's own flags, not from this tree, so it would check the same bytes the main suite has.
# So is the run of the tests from a closed folder (label paths): it checks the ways to the
# program, which the sanitizers do not change, and the same tests run here on their own.
ctest --output-on-failure -j"$jobs" -LE "^(package|paths)$"
