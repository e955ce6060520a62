#!/usr/bin/env bash
# Starts the program that `make` built, or says how to when there is no display (and ends with
# status 1, said in its last line).
set -euo pipefail
program="${1:-build/kiroda}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No graphical display was found (DISPLAY and WAYLAND_DISPLAY are not set)."
    echo "Start the program on a desktop, or under a virtual X server:"
    echo "    xvfb-run -a $program"
    echo "make run: the program is built but not started (exit status 1)"
    exit 1
fi
exec "$program"
