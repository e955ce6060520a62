#!/usr/bin/env bash
# make test's summary (scripts/test-summary.sh) and its phases' progress (scripts/phase.sh), on
# logs and commands made here: cases counted as QtTest and scripts print them, a skip never a
# pass, each reason once with its count, a test that crashed before its cases said anything
# counted as failed; a phase that prints nothing for a while still says where it is.
# Usage: check-test-summary.sh <repository root>
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
expect() { # what, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL: %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    fi
}

# A CTest log as CTest writes it: a block per test, its whole output between the markers.
block() { # number, name, result, output lines...
    local number="$1" name="$2" result="$3"
    shift 3
    printf '%s/4 Testing: %s\n%s/4 Test: %s\nCommand: "/x/%s"\nDirectory: /x\n' \
        "$number" "$name" "$number" "$name" "${name#*/}"
    printf '"%s" start time: Jan 01 00:00 UTC\nOutput:\n%s\n' "$name" "----------"
    printf '%s\n' "$@"
    printf '<end of output>\nTest time =   0.10 sec\n%s\n%s\n\n' "----------" "$result"
}
{
    echo "Start testing: Jan 01 00:00 UTC"
    block 1 cli/tst_a "Test Passed." \
        "********* Start testing of TestA *********" \
        "PASS   : TestA::initTestCase()" \
        "PASS   : TestA::wakes(group number)" \
        "SKIP   : TestA::wakes(computer name (one that holds a %2) of group 1) needs root for network namespaces (run make test as root or with sudo)" \
        "   Loc: [/x/tst_a.cpp(10)]" \
        "SKIP   : TestA::wakes(slot) needs root for network namespaces (run make test as root or with sudo)" \
        "   Loc: [/x/tst_a.cpp(10)]" \
        "PASS   : TestA::cleanupTestCase()" \
        "Totals: 3 passed, 0 failed, 2 skipped, 0 blacklisted, 5ms"
    block 2 presence/tst_b "Test Passed." \
        "SKIP   : TestB::initTestCase() needs root for network namespaces (run make test as root or with sudo)" \
        "Totals: 0 passed, 0 failed, 1 skipped, 0 blacklisted, 1ms"
    block 3 package/deb "Test Passed." \
        "SKIP   : package-test.sh the install with apt: needs root to install a package" \
        "package kiroda_2.1.0_amd64.deb: OK"
    block 4 app/tst_c "***Exception: SegFault" \
        "********* Start testing of TestC *********" \
        "PASS   : TestC::initTestCase()" \
        "PASS   : TestC::first()" \
        "FAIL!  : TestC::second(a row) 'x' returned FALSE. ()" \
        "Totals: 2 passed, 1 failed, 0 skipped, 0 blacklisted, 5ms"
} >"$work/suite.log"
{
    echo "Start testing: Jan 01 00:00 UTC"
    block 1 app/tst_d "***Exception: SegFault" \
        "********* Start testing of TestD *********" \
        "PASS   : TestD::initTestCase()"
} >"$work/other.log"

expect "the summary of two suites" "$(cat <<'TEXT'
suite: 3 passed, 1 failed, 4 skipped (4 test programs)
  ran no case at all: presence/tst_b
  skipped 3: needs root for network namespaces (run make test as root or with sudo) (cli/tst_a 2, presence/tst_b)
  skipped 1: the install with apt: needs root to install a package (package/deb)
other: 0 passed, 1 failed, 0 skipped (1 test programs)
tests: 3 passed, 2 failed, 4 skipped
TEXT
)" "$("$root/scripts/test-summary.sh" suite "$work/suite.log" other "$work/other.log")"

# A phase: started, silent for a while (said where it is, with the last count, and a line that
# came in two parts kept whole), done.
out="$(cd "$root" && PHASE_TICK_SECONDS=1 bash -c '. scripts/phase.sh; PHASE_TIMES=()
    run_phase demo files bash -c "echo progress 1/3; sleep 2.5; printf \"half a \"; sleep 1.5; echo line; echo progress 3/3"')"
expect "a phase's first line" "== demo: started" "$(printf '%s\n' "$out" | head -n 1 | cut -c1-16)"
expect "a silent phase says where it is" yes \
    "$(printf '%s\n' "$out" | grep -qE '^   demo: 1/3 files, [0-9]+s$' && echo yes || echo no)"
expect "a line in two parts" "half a line" "$(printf '%s\n' "$out" | grep -v '^ *demo: \|^==')"
expect "the progress lines are not shown" "" "$(printf '%s\n' "$out" | grep '^progress' || true)"
expect "a phase's end" yes \
    "$(printf '%s\n' "$out" | tail -n 1 | grep -qE '^== demo: done in [0-9]+s \([0-9]+s of CPU time\)$' && echo yes || echo no)"
out="$(cd "$root" && bash -c '. scripts/phase.sh; PHASE_TIMES=(); run_phase demo files false' || true)"
expect "a phase that fails" "failed after 0s (exit status 1)" "$(printf '%s\n' "$out" | sed -n 's/^== demo: //p' | tail -n 1)"

[ "$failures" -eq 0 ] || exit 1
echo "test-summary.sh and phase.sh: OK"
