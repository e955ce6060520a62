#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(
    build-essential cmake make ninja-build git pkg-config dpkg-dev
    qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
    libqt6svg6 qt6-qpa-plugins
    fonts-ipafont-gothic fonts-ipafont-mincho
    xvfb xauth libx11-dev
    iproute2 nftables desktop-file-utils appstream xdg-utils
    at-spi2-core dbus-daemon dbus-session-bus-common
    bash-completion mandoc groff-base
    openssh-client openssh-server wakeonlan
    crudini python3
)
# Further packages a developer target needs (make lint, make fuzz) are given as arguments.
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
