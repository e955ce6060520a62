#!/usr/bin/env bash
# Checks that every tracked C++ source follows .clang-format and names the files that do not.
# Reformat one with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
    clang-format --dry-run -Werror "${bad[@]}" 2>&1 | head -n 60 >&2 || true
    echo "clang-format: ${#bad[@]} of ${#files[@]} files differ from .clang-format:" >&2
    printf '    %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} files OK"
