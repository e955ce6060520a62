#!/bin/sh
# Runs the command on a D-Bus session bus of its own, with a runtime folder of its own, so that
# the accessibility bus the desktop starts there (at-spi-bus-launcher puts its socket into the
# runtime folder) is this run's alone. Bus, launcher and folder go when the command ends.
set -eu
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" dbus-run-session -- "$@"
