#!/usr/bin/env bash
# make test: the build, the suite, then the gates (clang-format over every source, clang-tidy over
# the program's own sources, the suite again built with AddressSanitizer and UBSan in
# build-asan/), one phase after another (scripts/phase.sh: each says when it starts, how far it
# is at least every 30 seconds and how long it took). The first phase that fails ends the run.
# At the end: each suite's cases passed, failed and skipped, every reason a case was skipped for
# with how many it skipped, and the closing line "tests: N passed, N failed, N skipped".
# Usage: test.sh <build folder> [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$1"
jobs="${2:-$(nproc)}"
asan_build=build-asan
# Run from make, the builds' own makes would print each folder they enter and leave.
unset MAKEFLAGS MAKELEVEL MFLAGS
. scripts/phase.sh

PHASE_TIMES=()
started="$(phase_now)"
suites=()

# CTest's own closing lines count a test program whose cases all skipped as passed, and list
# the time of each label: left out, the summary below says what ran.
without_ctest_totals() {
    "$@" 2>&1 | sed -u -E '/^Label Time Summary:$/,/^$/d; /^[0-9]+% tests passed, /d'
    return "${PIPESTATUS[0]}"
}

finish() {
    local status="$1" failed="${2:-}"
    echo "== summary"
    local times
    times="$(printf '%s, ' "${PHASE_TIMES[@]}")"
    echo "phases: ${times%, }; $(phase_duration $(($(phase_now) - started))) in all"
    if [ "$status" -eq 0 ]; then
        echo "make test: every phase passed"
    else
        echo "make test: the $failed phase failed"
    fi
    # Last, the closing line: "tests: N passed, N failed, N skipped".
    [ ${#suites[@]} -eq 0 ] || scripts/test-summary.sh "${suites[@]}"
    exit "$status"
}

phase() {
    run_phase "$@" || finish 1 "$1"
}

# What the build's own tools say each time they run (the help compiler, the translations'
# compiler, a Qt tool without a runtime folder) tells nothing in a phase that shows its progress.
chatter='^(Building up file structure|Insert (custom filters|help data|files|contents|indices)|'
chatter+='Documentation successfully generated|Updating .*\.qm.\.\.\.$|    Generated [0-9]+ translation|'
chatter+='QStandardPaths: XDG_RUNTIME_DIR not set)'
quiet_build() {
    "$@" 2>&1 | grep --line-buffered -v -E "$chatter"
    return "${PIPESTATUS[0]}"
}

phase build steps quiet_build cmake --build "$build" -j"$jobs"
suites+=(suite "$build/Testing/Temporary/LastTest.log")
in_folder() { (cd "$1" && shift && "$@"); }
# Two tests more than cores: many of them wait most of their time (for a network namespace's
# kernel, a child program, a window), so on two cores two of them run in the time they spend
# waiting.
phase suite tests without_ctest_totals in_folder "$build" ctest --output-on-failure \
    -j"$((jobs + 2))"
phase format files scripts/check-format.sh "$jobs"
phase tidy files scripts/check-tidy.sh "$build" "$jobs" src
phase "sanitizer build" steps quiet_build scripts/test-asan.sh "$asan_build" "$jobs" build
suites+=("sanitizer suite" "$asan_build/Testing/Temporary/LastTest.log")
phase "sanitizer suite" tests without_ctest_totals scripts/test-asan.sh "$asan_build" "$jobs" suite
finish 0
