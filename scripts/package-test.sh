#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree into a temporary folder and checks
# it: the control data, the file list, the documentation files, the program unpacked with
# `dpkg -x` (its libraries resolve, and it starts and keeps running on a fresh settings file),
# and what lintian says, where it is installed: its errors fail the test, the rest is listed.
# Usage: package-test.sh <build dir> [cpack]
set -euo pipefail
build="$(cd "$1" && pwd)"
cpack="${2:-cpack}"
work="$(mktemp -d)"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack" >&2; exit 1; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb was made" >&2; exit 1; }
deb="${debs[0]}"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kiroda ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is '$version'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
# Named by hand (fonts, plug-ins) and found by dpkg-shlibdeps (the libraries linked, the help
# module's Qt Help among them).
for dep in fonts-ipafont-gothic fonts-ipafont-mincho libqt6widgets6 libqt6help6 libc6; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
recommends="$(field Recommends)"
[[ ", $recommends," == *", libqt6svg6"[\ ,]* ]] || fail "Recommends lacks libqt6svg6: $recommends"
# The wake-up sends through a plain socket: the program has no use for Qt's network module.
[[ ", $depends," != *", libqt6network6"[\ ,]* ]] || fail "Depends names libqt6network6: $depends"

dpkg-deb -c "$deb" | awk '{ print substr($1, 1, 1), $6 }' | sed 's|^\(.\) \./|\1 /|' >"$work/list"
has() { grep -qxF -- "$1 $2" "$work/list" || fail "the package lacks $2"; }
has - /usr/lib/kiroda/kiroda
has - /usr/lib/kiroda/kiroda-window.so
has - /usr/lib/kiroda/kiroda-help.so
has - /usr/share/bash-completion/completions/kiroda
has l /usr/bin/kiroda
has - /usr/share/applications/io.example.Kiroda.desktop
has - /usr/share/metainfo/io.example.Kiroda.metainfo.xml
has - /usr/share/icons/hicolor/scalable/apps/kiroda.svg
has - /usr/share/doc/kiroda/copyright
has - /usr/share/doc/kiroda/changelog.gz
has - /usr/share/man/man1/kiroda.1.gz
for size in 16 32 48 64 128 256; do
    has - "/usr/share/icons/hicolor/${size}x${size}/apps/kiroda.png"
done
# Every file the program reads beside itself (copied next to the built program from beside/).
source="$(sed -n 's/^Kiroda_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")"
for f in "$source"/resources/beside/* "$build"/*.qch "$build"/*.qhc; do
    [ -f "$f" ] || continue
    has - "/usr/lib/kiroda/$(basename "$f")"
done
# Nothing of the build's own (tests, tools) belongs in the package.
grep -E 'tst_|bench_|render-icon' "$work/list" && fail "the package holds build-only programs"

root="$work/root"
dpkg -x "$deb" "$root"
program="$root/usr/lib/kiroda/kiroda"
[ "$(readlink -f "$root/usr/bin/kiroda")" = "$(readlink -f "$program")" ] ||
    fail "usr/bin/kiroda does not lead to the program"
head -c 4 "$program" | od -An -c | grep -q 'E   L   F' || fail "the program is not an ELF file"
for elf in "$program" "$root/usr/lib/kiroda/kiroda-window.so" "$root/usr/lib/kiroda/kiroda-help.so"; do
    if ldd "$elf" | grep -q 'not found'; then
        ldd "$elf" >&2
        fail "a library of ${elf#"$root"} is missing"
    fi
done
# The program's help viewer opens the help from the unpacked folder: its module and help file.
if [ -x "$build/tst_helpmodule" ]; then
    KIRODA_TEST_INSTALLED_FOLDER="$root/usr/lib/kiroda" XDG_CACHE_HOME="$work/cache" \
        QT_QPA_PLATFORM=offscreen "$build/tst_helpmodule" "opensTheHelpBesideIt:the installed program's folder" \
        >"$work/help.log" 2>&1 || { cat "$work/help.log" >&2; fail "the installed help does not open"; }
    grep -q '^SKIP' "$work/help.log" && { cat "$work/help.log" >&2; fail "the installed help was not tried"; }
fi

doc="$root/usr/share/doc/kiroda"
[ "$(head -n 1 "$doc/copyright" 2>/dev/null)" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
latest="$(gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1)"
[[ "$latest" == "kiroda ($version) "* ]] ||
    fail "the changelog's latest entry is '$latest', the package's version $version"
# gzip -9n: no file name and no time in the header (flags 0, time 0, best compression), so
# that every build makes the same bytes.
for gz in "$doc/changelog.gz" "$root/usr/share/man/man1/kiroda.1.gz"; do
    [ "$(od -An -tx1 -N9 "$gz" 2>/dev/null | tr -d ' \n')" = 1f8b08000000000002 ] ||
        fail "${gz#"$root"} is not compressed with gzip -9n"
done

# Started from the unpacked package, the program must come up and stay up (the splash alone
# lasts five seconds) and write its defaults into a settings file of its own.
config="$work/config"
runtime="$work/run" # the lock and socket of the one program per settings file
mkdir -p "$config"
mkdir -m 700 "$runtime"
(cd / && XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=offscreen exec "$root/usr/bin/kiroda") >"$work/program.log" 2>&1 &
program_pid=$!
sleep 2
if kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
else
    wait "$program_pid" && rc=0 || rc=$?
    cat "$work/program.log" >&2
    fail "the installed program ended at once (exit status $rc)"
fi
program_pid=""
grep -qx 'OptLogo=1' "$config/KIRODA/KIRODA.ini" 2>/dev/null ||
    fail "the installed program wrote no settings file"

if command -v lintian >/dev/null; then
    lintian_status=0
    lintian --display-info --display-experimental --pedantic --fail-on error "$deb" \
        >"$work/lintian.log" 2>&1 || lintian_status=$?
    # Run as root, lintian says so each time: no finding about the package.
    grep -v 'running with root privileges is not recommended' "$work/lintian.log" \
        >"$work/lintian.tags" || true
    if [ -s "$work/lintian.tags" ]; then
        echo "lintian says:"
        sed 's/^/    /' "$work/lintian.tags"
    else
        echo "lintian says nothing"
    fi
    [ "$lintian_status" -eq 0 ] || fail "lintian found errors (exit status $lintian_status)"
else
    echo "lintian: skipped, it is not installed (make test installs it: scripts/install-deps.sh lintian)"
fi

if [ "$failures" -ne 0 ]; then
    echo "Control data:" >&2
    dpkg-deb -f "$deb" >&2
    echo "Files:" >&2
    cat "$work/list" >&2
    exit 1
fi
echo "package $(basename "$deb"): OK"
