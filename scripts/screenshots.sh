#!/usr/bin/env bash
# Builds the screenshot tool and runs it under a virtual X server with the design's fonts and
# 96 dpi, writing every window's picture into docs/screenshots/ (or the folder given).
# Usage: screenshots.sh [build folder] [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-docs/screenshots}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target kiroda kiroda_screenshots
mkdir -p "$out"
out="$(cd "$out" && pwd)"
# A settings file and help cache of the tool's own; the user's are never touched.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/kiroda-screenshots" "$out"
