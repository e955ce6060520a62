#!/usr/bin/env bash
# Checks that every tracked C++ source follows .clang-format and names the files that do not,
# with as many clang-format processes at once as jobs (all cores by default). It prints
# "progress N/M" as the files are done (the phases of `make test` show it).
# Reformat one with: clang-format -i <file>
# Usage: check-format.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
bad="$(mktemp)"
trap 'rm -f "$bad"' EXIT
# Each batch of files is one clang-format; a batch that differs is looked at file by file.
printf '%s\0' "${files[@]}" |
    xargs -0 -n 16 -P "$jobs" sh -c '
        clang-format --dry-run -Werror "$@" >/dev/null 2>&1 ||
            for f; do clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "differs $f"; done
        echo "checked $#"' sh |
    {
        checked=0
        while read -r what rest; do
            if [ "$what" = checked ]; then
                checked=$((checked + rest))
                echo "progress $checked/${#files[@]}"
            else
                printf '%s\n' "$rest" >>"$bad"
            fi
        done
    }
if [ -s "$bad" ]; then
    mapfile -t differ < <(sort "$bad")
    clang-format --dry-run -Werror "${differ[@]}" 2>&1 | head -n 60 >&2 || true
    echo "clang-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
    printf '    %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files OK"
