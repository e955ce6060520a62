#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop sees of it: the program
# with its files in lib/kiroda, the bin/kiroda link, the desktop entry, the icons in the hicolor
# theme and the AppStream metainfo, validated by the freedesktop tools.
# Usage: check-install.sh <build dir> [cmake]
set -euo pipefail
build="$1"
cmake="${2:-cmake}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

app="$prefix/lib/kiroda"
[ -x "$app/kiroda" ] && [ ! -L "$app/kiroda" ] || fail "lib/kiroda/kiroda is not the program"
# Every file the build puts beside the program must be installed beside it too.
for f in "$build"/*; do
    name="$(basename "$f")"
    case "$name" in
        *.ICO | *.ico | *.qch | *.qhc | *.chm | *.so) [ -f "$app/$name" ] || fail "$name is not installed beside the program" ;;
    esac
done

link="$prefix/bin/kiroda"
if [ ! -L "$link" ]; then
    fail "bin/kiroda is not a symbolic link"
else
    case "$(readlink "$link")" in
        /*) fail "bin/kiroda points to an absolute path: $(readlink "$link")" ;;
    esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$app/kiroda")" ] ||
        fail "bin/kiroda does not lead to lib/kiroda/kiroda"
fi

desktop="$prefix/share/applications/io.example.Kiroda.desktop"
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    for line in 'Name=Kiroda' 'Exec=kiroda' 'Icon=kiroda' 'Categories=Network;' 'Type=Application'; do
        grep -qx "$line" "$desktop" || fail "the desktop entry lacks '$line'"
    done
    for key in 'Name\[ja\]' 'Comment' 'Comment\[ja\]'; do
        grep -q "^$key=." "$desktop" || fail "the desktop entry lacks $key"
    done
else
    fail "no desktop entry"
fi

metainfo="$prefix/share/metainfo/io.example.Kiroda.metainfo.xml"
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
    grep -q '<launchable type="desktop-id">io.example.Kiroda.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not name the desktop entry"
    grep -q '@PROJECT_VERSION@' "$metainfo" && fail "the metainfo version was not filled in"
else
    fail "no metainfo"
fi

icons="$prefix/share/icons/hicolor"
[ -f "$icons/scalable/apps/kiroda.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    png="$icons/${size}x${size}/apps/kiroda.png"
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon"
        continue
    fi
    # The PNG header: signature, then the IHDR chunk with width and height as 32-bit big-endian.
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$png is not a PNG"
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$png is ${width}x${height}"
    # A picture drawn with nothing on it compresses to almost nothing.
    [ "$(stat -c %s "$png")" -gt 100 ] || fail "$png is empty"
done

if [ "$failures" -ne 0 ]; then
    echo "Installed files:" >&2
    (cd "$prefix" && find . -path ./install.log -prune -o -print | sort) >&2
    exit 1
fi
echo "install layout and desktop files: OK"
