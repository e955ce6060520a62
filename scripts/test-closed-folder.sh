#!/usr/bin/env bash
# The command-line tests from a tree in a folder closed to others (0700, as /root and the
# folders of `mktemp -d` are). Run as root, those tests start the program as uid 65534, which
# cannot pass through such a folder: they must give it a way to the program all the same. CI
# runs this after make test. The tree is a copy of this one (what git tracks and the files not
# yet added, as build-package.sh copies it), built in its own folder: the program and the
# command-line tests only.
# Usage: test-closed-folder.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
unset MAKEFLAGS MAKELEVEL MFLAGS
./scripts/install-deps.sh
. scripts/phase.sh
PHASE_TIMES=()

closed="$(mktemp -d)"
trap 'rm -rf "$closed"' EXIT
chmod 700 "$closed"
tree="$closed/kiroda"
mkdir "$tree"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null --no-recursion -T - -cf - | tar -xf - -C "$tree"
echo "closed folder: $tree (folder $closed, mode $(stat -c %a "$closed"), run as $(id -un))"

mapfile -t tests < <(cd "$tree/tests/cli" && ls tst_*.cpp | sed 's/[.]cpp$//')
cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
run_phase "closed-folder build" steps cmake --build "$tree/build" -j"$jobs" --target "${tests[@]}"
status=0
run_phase "closed-folder cli tests" tests \
    bash -c 'cd "$1" && ctest --output-on-failure -j"$2" -L "^cli$"' _ "$tree/build" "$jobs" ||
    status=$?
scripts/test-summary.sh "cli tests in a closed folder" "$tree/build/Testing/Temporary/LastTest.log"
exit "$status"
