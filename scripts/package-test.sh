#!/usr/bin/env bash
# Builds the Debian package from the source package (debian/, with dpkg-buildpackage; without
# the test suite, which is the one running this) and checks it: the control data, the file list,
# the documentation files, the program unpacked with `dpkg -x` (its libraries resolve, its help
# opens), what lintian says (a warning or an error fails the test, the rest is listed), and then
# the package installed with apt: the installed program wakes a computer in network namespaces
# of the test's own, and `apt-get remove` leaves nothing behind. The install needs root (the
# part is skipped, with the reason, without it).
# Usage: package-test.sh <build dir> [jobs]
set -euo pipefail
build="$(cd "$1" && pwd)"
jobs="${2:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}" # beside the rest of the suite
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
program_pid=""
listener_pid=""
installed=0
namespaces=()
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$listener_pid" ] && kill "$listener_pid" 2>/dev/null || true
    [ -n "${lintian_pid:-}" ] && kill "$lintian_pid" 2>/dev/null || true
    for ns in "${namespaces[@]}"; do ip netns delete "$ns" 2>/dev/null || true; done
    [ "$installed" -eq 1 ] && apt_get purge kiroda >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# One dpkg at a time on the machine: wait for another's lock rather than fail.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"; }

DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$source_dir/scripts/build-package.sh" \
    "$work/out" "$jobs" "$work/build.log" >/dev/null || { echo "FAIL: the package build" >&2; exit 1; }
deb="$work/out/kiroda_$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out" >&2; echo "FAIL: no $(basename "$deb") was made" >&2; exit 1; }

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kiroda ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is '$version'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
# The same whoever builds it.
[ "$(field Maintainer)" = "Kiroda developers <kiroda@example.org>" ] || fail "Maintainer is '$(field Maintainer)'"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
# Named by hand (fonts, Qt's Japanese texts, plug-ins) and found by dpkg-shlibdeps (the
# libraries linked, the help module's Qt Help among them).
for dep in fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n libqt6sql6-sqlite \
    libqt6widgets6 libqt6help6 libc6; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep: $depends"
done
recommends="$(field Recommends)"
[[ ", $recommends," == *", libqt6svg6"[\ ,]* ]] || fail "Recommends lacks libqt6svg6: $recommends"
# The wake-up sends through a plain socket: the program has no use for Qt's network module.
[[ ", $depends," != *", libqt6network6"[\ ,]* ]] || fail "Depends names libqt6network6: $depends"
# The module is no shared library of the system's: no ldconfig trigger, no scripts at all.
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm triggers shlibs conffiles; do
    [ ! -e "$work/control/$script" ] || fail "the package has a $script file"
done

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
for f in "$source_dir"/resources/beside/* "$build"/*.qch; do
    [ -f "$f" ] || continue
    has - "/usr/lib/kiroda/$(basename "$f")"
done
# Nothing of the build's own (tests, tools) belongs in the package.
grep -E 'tst_|bench_|render-icon|picture-table' "$work/list" && fail "the package holds build-only programs"

root="$work/root"
dpkg -x "$deb" "$root"
program="$root/usr/lib/kiroda/kiroda"
[ "$(readlink -f "$root/usr/bin/kiroda")" = "$(readlink -f "$program")" ] ||
    fail "usr/bin/kiroda does not lead to the program"
for elf in "$program" "$root/usr/lib/kiroda/kiroda-window.so" "$root/usr/lib/kiroda/kiroda-help.so"; do
    if ldd "$elf" | grep -q 'not found'; then
        ldd "$elf" >&2
        fail "a library of ${elf#"$root"} is missing"
    fi
    # Hardened: bound at start, position-independent.
    readelf -d "$elf" | grep -q 'BIND_NOW' || fail "${elf#"$root"} is not linked with -z now"
done
readelf -h "$program" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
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

# lintian takes a while: it runs beside the install and the wake-up, and is heard at the end.
lintian_pid=""
if command -v lintian >/dev/null; then
    lintian --display-info --display-experimental --pedantic --fail-on warning "$deb" \
        >"$work/lintian.log" 2>&1 &
    lintian_pid=$!
fi

# --- Installed with apt -------------------------------------------------------------------------
skip_install=""
if [ "$(id -u)" -ne 0 ]; then
    skip_install="needs root to install a package (run make test as root or with sudo)"
elif dpkg-query -W -f='${db:Status-Abbrev}' kiroda 2>/dev/null | grep -q '^.[^n]'; then
    skip_install="a kiroda package is on this machine already; the test does not replace it"
elif ! ip netns add "kiroda-pkg-$$-try" 2>/dev/null; then
    skip_install="network namespaces cannot be made here (ip netns add)"
else
    ip netns delete "kiroda-pkg-$$-try"
fi

# One package test at a time installs kiroda on this machine. Only one that installs opens the
# lock: a user's test never could, once root's made the file.
if [ -z "$skip_install" ]; then
    exec 9>/tmp/kiroda-package-test.lock
    flock -w 600 9 || skip_install="another package test kept the machine's kiroda for ten minutes"
fi

if [ -n "$skip_install" ]; then
    # In QtTest's words, so that the summary of make test counts and names it.
    echo "SKIP   : package-test.sh the install with apt: $skip_install"
else
    apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get install"; }
    installed=1
    [ "$(dpkg-query -W -f='${db:Status-Abbrev}' kiroda)" = "ii " ] || fail "kiroda is not installed"

    # The computer: a namespace whose one network is a veth link to the far end, where a
    # listener takes what arrives on port 9001 (so nothing reaches this machine's networks).
    pc="kiroda-pkg-$$-pc"
    far="kiroda-pkg-$$-far"
    namespaces=("$pc" "$far")
    ip netns add "$pc"
    ip netns add "$far"
    ip -n "$pc" link set lo up
    ip -n "$far" link set lo up
    ip -n "$pc" link add kwake0 type veth peer name kfar0 netns "$far"
    ip -n "$pc" addr add 10.99.0.1/24 dev kwake0
    ip -n "$far" addr add 10.99.0.2/24 dev kfar0
    ip -n "$pc" link set kwake0 up
    ip -n "$far" link set kfar0 up
    ip -n "$pc" route add default via 10.99.0.2 dev kwake0
    ip netns exec "$far" perl -MIO::Socket::INET -e '
        my $s = IO::Socket::INET->new(LocalAddr => "0.0.0.0", LocalPort => 9001, Proto => "udp")
            or die "listener: $!\n";
        open(my $ready, ">", "$ARGV[0].ready"); close($ready);
        $s->recv(my $datagram, 2048) or die "listener: $!\n";
        open(my $out, ">:raw", $ARGV[0]) or die; print $out $datagram; close($out);' \
        "$work/received" &
    listener_pid=$!
    for _ in $(seq 50); do [ -e "$work/received.ready" ] && break; sleep 0.1; done

    # A settings file with one ticked computer in group 1. The installed window starts on it
    # (its module loaded from /usr/lib/kiroda) and keeps running; beside it the installed command
    # line wakes the computer, as a cron job would.
    config="$work/config"
    runtime="$work/run" # the socket of the one program per settings file
    mkdir -p "$config/KIRODA"
    mkdir -m 700 "$runtime"
    {
        echo '[Config]'
        echo 'OptLogo=0'
        echo '[Computer_Name]'
        echo 'OptCompOn(0)=1'
        echo 'OptCompName(0)=PC-1'
        echo '[MAC_Address]'
        octets=(00 11 22 33 44 55)
        for j in 0 1 2 3 4 5; do echo "OptMAC_Add(${j},0)=${octets[$j]}"; done
    } >"$config/KIRODA/KIRODA.ini"
    # Exec'd all the way, so that a background start's $! is the program itself; without the
    # install lock (fd 9), which a program left running would otherwise hold.
    in_pc() {
        cd / && exec ip netns exec "$pc" env XDG_CONFIG_HOME="$config" XDG_CACHE_HOME="$work/cache" \
            XDG_RUNTIME_DIR="$runtime" "$@" 9>&-
    }
    (in_pc QT_QPA_PLATFORM=offscreen /usr/bin/kiroda) >"$work/program.log" 2>&1 &
    program_pid=$!
    # The window is up once it holds the settings file.
    for _ in $(seq 100); do
        [ -s "$config/KIRODA/KIRODA.ini.instance" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$config/KIRODA/KIRODA.ini.instance" ] || fail "the installed window did not start"
    (in_pc /usr/bin/kiroda --wake PC-1) >"$work/wake.log" 2>&1 ||
        { cat "$work/wake.log" >&2; fail "kiroda --wake PC-1 failed"; }
    for _ in $(seq 50); do [ -s "$work/received" ] && break; sleep 0.1; done
    expected="ffffffffffff$(printf '001122334455%.0s' $(seq 16))"
    got="$(od -An -v -tx1 "$work/received" 2>/dev/null | tr -d ' \n')"
    [ "$got" = "$expected" ] ||
        fail "the installed command line woke nothing (received '${got:-nothing}')"
    if kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid"
        wait "$program_pid" 2>/dev/null || true
    else
        cat "$work/program.log" >&2
        fail "the installed window ended by itself"
    fi
    program_pid=""

    # Removed, nothing stays: no configuration files, hence no 'rc' state, and no files.
    apt_get remove kiroda >>"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove"; }
    state="$(dpkg-query -W -f='${db:Status-Abbrev}' kiroda 2>/dev/null || true)"
    [ -z "$state" ] || [ "$state" = "un " ] || fail "after apt-get remove kiroda is in state '$state'"
    apt_get purge kiroda >>"$work/apt.log" 2>&1 || true
    installed=0
    dpkg -l kiroda >/dev/null 2>&1 && fail "dpkg -l still lists kiroda after the purge"
    [ ! -e /usr/lib/kiroda ] && [ ! -e /usr/bin/kiroda ] || fail "files of kiroda stay after the removal"
    echo "install: apt installed the package, its window ran and its command line woke 00:11:22:33:44:55 in a namespace, apt removed it"
fi

if [ -n "$lintian_pid" ]; then
    lintian_status=0
    wait "$lintian_pid" || lintian_status=$?
    # Run as root, lintian says so each time: no finding about the package.
    grep -v 'running with root privileges is not recommended' "$work/lintian.log" \
        >"$work/lintian.tags" || true
    if [ -s "$work/lintian.tags" ]; then
        echo "lintian says:"
        sed 's/^/    /' "$work/lintian.tags"
    else
        echo "lintian says nothing"
    fi
    [ "$lintian_status" -eq 0 ] || fail "lintian found warnings or errors (exit status $lintian_status)"
else
    echo "SKIP   : package-test.sh lintian: it is not installed (make test installs it: scripts/install-deps.sh lintian)"
fi

if [ "$failures" -ne 0 ]; then
    echo "Control data:" >&2
    dpkg-deb -f "$deb" >&2
    echo "Files:" >&2
    cat "$work/list" >&2
    exit 1
fi
echo "package $(basename "$deb"): OK"
