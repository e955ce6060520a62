#!/usr/bin/env bash
# Runs every benchmark program the build made (the executables bench/bench_*, not the folders
# CMake keeps beside them), one after another. A benchmark that fails is named and the others
# still run; the script fails at the end.
# Usage: bench.sh [build folder]
set -uo pipefail
build="${1:-build}"
shopt -s nullglob
failed=()
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" || failed+=("$(basename "$b") (exit $?)")
done
if [ ${#failed[@]} -ne 0 ]; then
    printf 'failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
