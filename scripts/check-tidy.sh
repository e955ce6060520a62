#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the build's
# compile_commands.json that lives in the repository (generated moc and resource files are
# left out), and fails when any of them warns. It prints "progress N/M" after each file (the
# phases of `make test` show it) and the findings of each file that has any.
#
# A file found clean is remembered outside the tree, in $XDG_CACHE_HOME/kiroda/tidy
# (~/.cache/kiroda/tidy; KIRODA_TIDY_CACHE names another folder, KIRODA_TIDY_CACHE=off none),
# under a key made of everything its check reads: clang-tidy's version, every .clang-tidy of the
# tree, the header filter, the file's compile command, and the contents of every file the
# compiler read for it (Ninja's record of the headers, `ninja -t deps`). Until one of those
# changes, the file is not checked again. The tree's own folder is left out of the key, so a
# clone elsewhere finds the same keys. A Make tree keeps no such record: every file is checked.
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
(unset MAKEFLAGS MAKELEVEL MFLAGS; cmake --build "$build" -j"$jobs" >/dev/null)
build="$(cd "$build" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The tests compile their Qt headers once into GCC's precompiled header, which clang cannot read:
# clang-tidy gets the same commands without it (each test includes what it uses).
sed -E 's# -Winvalid-pch##g; s# -include [^ "]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
    >"$work/compile_commands.json"
folders="${3:-src|tests|tools|bench|resources}"
ours="^$root/($folders)/"

# Each source to check with its object file and command: "object<TAB>file<TAB>command".
awk -v ours="$ours" '
    /^  "command": / { command = $0; sub(/^  "command": "/, "", command); sub(/",$/, "", command) }
    /^  "file": / {
        file = $0; sub(/^  "file": "/, "", file); sub(/"$/, "", file)
        if (file ~ ours && file !~ /_autogen\//) {
            object = command; sub(/.* -o /, "", object); sub(/ .*/, "", object)
            print object "\t" file "\t" command
        }
    }' "$work/compile_commands.json" >"$work/sources"
total="$(wc -l <"$work/sources")"
[ "$total" -gt 0 ] || { echo "clang-tidy: no source of $folders in $build/compile_commands.json" >&2; exit 1; }

cache="${KIRODA_TIDY_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/kiroda/tidy}"
[ "$cache" != off ] && mkdir -p "$cache" 2>/dev/null || cache=""

# The key of each source: "key<TAB>file", "-" for a source without a record (always checked).
if [ -n "$cache" ] && [ -f "$build/build.ninja" ]; then
    ninja -C "$build" -t deps >"$work/deps" 2>/dev/null || : >"$work/deps"
    # What every check shares: the tool and its configuration.
    common="$({
        clang-tidy --version
        sha256sum <"$(readlink -f "$(command -v clang-tidy)")"
        git ls-files -z -- '*.clang-tidy' | xargs -0 -r cat
        echo "header filter: ${ours#"^$root"}"
    } | sha256sum | cut -d' ' -f1)"
    awk '/^    / { print $1 }' "$work/deps" | sort -u | tr '\n' '\0' |
        (cd "$build" && xargs -0 -r sha256sum 2>/dev/null) >"$work/hashes" || true
    mkdir "$work/texts"
    # Each source's key text in a file of its own, numbered; then one sha256sum over them all.
    # A source compiled with a precompiled header lists only the headers outside it: the headers
    # of every precompiled header go into every key.
    awk -v root="$root" -v common="$common" -v texts="$work/texts" -F'\t' '
        function shorten(text,   i) {
            while ((i = index(text, root)) > 0)
                text = substr(text, 1, i - 1) "@" substr(text, i + length(root))
            return text
        }
        FILENAME == ARGV[1] { hash[substr($0, 67)] = substr($0, 1, 64); next }
        FILENAME == ARGV[2] {
            if ($0 ~ /^[^ ].*: #deps /) { object = $0; sub(/: #deps .*/, "", object); next }
            if ($0 ~ /^    /) {
                input = $0; sub(/^ +/, "", input)
                line = shorten(input) " " (input in hash ? hash[input] : "unread") "\n"
                deps[object] = deps[object] line
                if (object ~ /[.]gch$/) pch = pch line
            }
            next
        }
        {
            if (!($1 in deps)) { print "-\t" $2; next }
            text = texts "/" (++n)
            printf "%s\n%s%s\n%s", common, pch, shorten($3), deps[$1] >text
            close(text)
            print n "\t" $2
        }' "$work/hashes" "$work/deps" "$work/sources" >"$work/numbered"
    (cd "$work/texts" && find . -type f -printf '%f\0' | xargs -0 -r sha256sum) >"$work/texthashes"
    awk -F'\t' 'FILENAME == ARGV[1] { split($0, f, "  "); key[f[2]] = f[1]; next }
                { print ($1 == "-" ? "-" : key[$1]) "\t" $2 }' \
        "$work/texthashes" "$work/numbered" >"$work/keys"
    find "$cache" -type f -mtime +30 -delete 2>/dev/null || true
else
    awk -F'\t' '{ print "-\t" $2 }' "$work/sources" >"$work/keys"
fi

# The sources whose key is known clean are not checked again.
: >"$work/todo"
cached=0
while IFS=$'\t' read -r key file; do
    if [ "$key" != - ] && [ -f "$cache/$key" ]; then
        touch "$cache/$key"
        cached=$((cached + 1))
    else
        printf '%s\0%s\0' "$key" "$file" >>"$work/todo"
    fi
done <"$work/keys"

mkdir "$work/logs"
export work ours cache
check_one() {
    local key="$1" file="$2" log
    log="$work/logs/$(printf '%s' "${file#"$PWD/"}" | tr / _)"
    if clang-tidy -quiet -p "$work" -header-filter="$ours" "$file" >"$log" 2>&1 &&
        ! grep -qE ': (warning|error): ' "$log"; then
        rm -f "$log"
        [ "$key" = - ] || [ -z "$cache" ] || : >"$cache/$key"
    fi
    echo checked
}
export -f check_one
echo "progress $cached/$total"
done_count="$cached"
xargs -0 -r -n 2 -P "$jobs" bash -c 'check_one "$@"' _ <"$work/todo" |
    while read -r _; do
        done_count=$((done_count + 1))
        echo "progress $done_count/$total"
    done

shopt -s nullglob
logs=("$work"/logs/*)
if [ ${#logs[@]} -ne 0 ]; then
    # Only what the checks said, without clang-tidy's own bookkeeping.
    sed "s/\x1b\[[0-9;]*m//g" "${logs[@]}" |
        grep -vE '^([0-9]+ warnings? (and [0-9]+ errors? )?generated\.|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' || true
    echo "clang-tidy: findings in ${#logs[@]} of $total files" >&2
    exit 1
fi
if [ "$cached" -gt 0 ]; then
    echo "clang-tidy: $total files OK ($cached of them unchanged since a clean check, $cache)"
else
    echo "clang-tidy: $total files OK"
fi
