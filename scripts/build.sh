#!/usr/bin/env bash
# Builds a configured tree and says nothing when nothing was out of date. CMake's Makefiles
# print their bookkeeping on every build (each target checked, its AUTOMOC step run), hundreds
# of lines that do not mean anything was built. Those lines are left out until the build does
# real work (compiles, links, generates, warns or fails); from then on its whole output is shown
# as it comes.
# Usage: build.sh <build dir> [jobs] [target]
set -euo pipefail
build="$1"
jobs="${2:-$(nproc)}"
target=()
[ -n "${3:-}" ] && target=(--target "$3")
# Run from make, the build's own make would print each folder it enters and leaves.
unset MAKEFLAGS MAKELEVEL MFLAGS

bookkeeping='^\[ *[0-9]+%\] (Built target|Automatic (MOC|RCC|UIC) for target) '
# Ninja's first step re-checks the folders CMake globs, even when nothing changed.
bookkeeping+='|^\[0/[0-9]+\] Re-checking globbed directories\.\.\.$'
bookkeeping+='|^ninja: no work to do\.$'
cmake --build "$build" -j"$jobs" "${target[@]}" 2>&1 | {
    working=0
    while IFS= read -r line || [ -n "$line" ]; do
        if [ "$working" -eq 0 ]; then
            [[ "$line" =~ $bookkeeping ]] && continue
            working=1
        fi
        printf '%s\n' "$line"
    done
}
