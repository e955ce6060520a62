#!/usr/bin/env bash
# Tests that start the built program as another user, run once more with the tree in a folder
# closed to others, as a clone under /root or in `mktemp -d` is. In a mount namespace of its
# own, the tree's folder (and the build folder, where it lies outside) is replaced by a 0700
# folder of root's holding the same entries, so every path stays as it was built and only the
# way through is shut: the tests must give the other user a way to the program all the same.
# Usage: closed-folder.sh SOURCE_DIR BUILD_DIR TEST_PROGRAM...
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    # As a user the tests run the program as that user, whom a closed folder does not stop.
    echo "SKIP   : closed-folder needs root (only root's tests start the program as another user)"
    exit 0
fi
if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP   : closed-folder cannot make a mount namespace of its own (unshare -m)"
    exit 0
fi
exec unshare -m --propagation private bash -s -- "$@" <<'INNER'
set -euo pipefail
source_dir="$(realpath "$1")" build_dir="$(realpath "$2")"
shift 2
held="$(mktemp -d)"
# dir stays where it is, with its entries, but is root's and 0700.
close() {
    local dir="$1" name keep
    keep="$held/$(echo "$dir" | md5sum | cut -c1-8)"
    mkdir "$keep"
    mount --bind "$dir" "$keep"
    mount -t tmpfs -o mode=0700,uid=0,gid=0 closed "$dir"
    for entry in "$keep"/* "$keep"/.[!.]* "$keep"/..?*; do
        [ -e "$entry" ] || [ -L "$entry" ] || continue
        name="${entry##*/}"
        if [ -L "$entry" ]; then
            cp -P "$entry" "$dir/$name"
            continue
        elif [ -d "$entry" ]; then
            mkdir "$dir/$name"
        else
            : >"$dir/$name"
        fi
        mount --bind "$entry" "$dir/$name"
    done
}
close "$source_dir"
case "$build_dir/" in "$source_dir"/*) ;; *) close "$build_dir" ;; esac
echo "closed: $source_dir ($(stat -c '%a %U' "$source_dir")) and $build_dir ($(stat -c '%a' "$build_dir" )), as $(id -un)"
status=0
for program in "$@"; do
    echo "== ${program##*/}"
    QT_QPA_PLATFORM=offscreen "$program" || status=1
done
exit "$status"
INNER
