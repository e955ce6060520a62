#!/usr/bin/env bash
# Takes the picture of the main window in docs/screenshots/main_window.png: the start-up
# benchmark's grab mode shows the window over a sample roster under a virtual X server, with a
# settings folder of its own so that no real settings are read or written.
# Usage: screenshot-main.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -d "$build" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target bench_startup >/dev/null
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
mkdir -p docs/screenshots
XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$build/bench/bench_startup" --grab docs/screenshots/main_window.png
