#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing TESU need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libgtest-dev libbenchmark-dev
    qt6-base-dev qt6-svg-dev qt6-wayland libx11-dev libxcb1-dev libxtst-dev
    qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    xvfb xauth xdotool imagemagick x11-apps openbox xcompmgr
    dbus at-spi2-core python3-pyatspi orca
    sway grim wayvnc
    valgrind
    clang clang-format libclang-rt-14-dev llvm
    fonts-dejavu-core fonts-ipafont-gothic
    desktop-file-utils appstream
    dpkg-dev lintian man-db
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

install_line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo=(sudo)
else
    echo "TESU needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "    apt-get update && $install_line" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
