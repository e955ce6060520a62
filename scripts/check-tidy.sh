#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the build's
# compile_commands.json that lives in the repository (generated moc and resource files are
# left out), and fails when any of them warns.
# Usage: check-tidy.sh [build folder] [jobs] [folders]
#   folders: which of the repository's folders to check, as an alternation (default: all of them,
#   src|tests|tools|bench|resources); `make test` checks the program's own sources (src).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"
jobs="${2:-$(nproc)}"
[ -f "$build/compile_commands.json" ] ||
    cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The moc output that sources include must exist before they can be parsed.
cmake --build "$build" -j"$jobs" >/dev/null

log="$(mktemp)"
db="$(mktemp -d)"
trap 'rm -rf "$log" "$db"' EXIT
# The tests compile their Qt headers once into GCC's precompiled header, which clang cannot read:
# clang-tidy gets the same commands without it (each test includes what it uses).
sed -E 's# -Winvalid-pch##g; s# -include [^ "]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
    >"$db/compile_commands.json"
folders="${3:-src|tests|tools|bench|resources}"
ours="^$root/($folders)/"
status=0
run-clang-tidy -quiet -p "$db" -j "$jobs" -header-filter="$ours" "$ours" >"$log" 2>&1 || status=$?
# run-clang-tidy echoes each command line; show only what the checks said.
sed "s/\x1b\[[0-9;]*m//g" "$log" | grep -vE '^(clang-tidy|Running clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' || true
if [ "$status" -ne 0 ] || grep -qE ': (warning|error): ' "$log"; then
    echo "clang-tidy: findings above" >&2
    exit 1
fi
echo "clang-tidy: OK"
