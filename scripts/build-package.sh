#!/usr/bin/env bash
# Builds the Debian packages from the source package of this tree (debian/) with
# `dpkg-buildpackage -b -us -uc` and puts the .deb files into the output folder. The build runs
# in a copy of the tree's sources (what git tracks, with the changes not yet committed), so that
# debhelper's folders never land in the tree and dpkg-buildpackage's output, which goes beside
# the source folder, stays out of the repository's parent. Any DEB_BUILD_OPTIONS apply
# (nocheck: without the test suite), given to make or in the environment alike.
# Usage: build-package.sh <output folder> [jobs] [log file]
#   Without a log file the build's output goes where this script's goes.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mkdir -p "$1" && cd "$1" && pwd)"
jobs="${2:-$(nproc)}"
log="${3:-}"
# Run from make, MAKEFLAGS would carry make's command line into debian/rules, where a
# DEB_BUILD_OPTIONS given there would override the one dpkg-buildpackage sets (with parallel=N):
# the package would build on one core.
unset MAKEFLAGS MAKELEVEL MFLAGS
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

name="$(dpkg-parsechangelog -S Source)-$(dpkg-parsechangelog -S Version)"
mkdir "$work/$name"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files alike; a file deleted in the tree is left out.
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null --no-recursion -T - -cf - | tar -xf - -C "$work/$name"
else
    tar -cf - --exclude='./build*' --exclude='./obj-*' . | tar -xf - -C "$work/$name"
fi

# dpkg-buildpackage takes SOURCE_DATE_EPOCH from debian/changelog's latest entry, so that
# every build of one source gives the same bytes.
build() { (cd "$work/$name" && dpkg-buildpackage -b -us -uc -j"$jobs"); }
if [ -n "$log" ]; then
    build >"$log" 2>&1 || {
        tail -n 60 "$log" >&2
        echo "build-package.sh: dpkg-buildpackage failed" >&2
        exit 1
    }
else
    build 2>&1 || { echo "build-package.sh: dpkg-buildpackage failed" >&2; exit 1; }
fi
shopt -s nullglob
debs=("$work"/*.deb "$work"/*.ddeb)
[ ${#debs[@]} -gt 0 ] || { echo "build-package.sh: no package was made" >&2; exit 1; }
mv -f "${debs[@]}" "$out"/
for deb in "${debs[@]}"; do echo "$out/$(basename "$deb")"; done
