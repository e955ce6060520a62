#!/bin/sh
# Remakes the drag cursors: resources/beside/DRAG.ICO, DRAG2.ICO and resources/qrc/drag/drag.png.
# Builds the small drawing program against the system's Qt 6 and runs it offscreen.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -fPIC -Wall -Wextra -o "$work/make_drag_icons" "$here/make_drag_icons.cpp" \
    $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$root/resources/beside" "$root/resources/qrc/drag"
QT_QPA_PLATFORM=offscreen "$work/make_drag_icons" "$root/resources/beside" "$root/resources/qrc/drag"
