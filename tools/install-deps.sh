#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Quick when all are present; uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake make pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev qt6-qpa-plugins
    fonts-ipafont-gothic qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils openbox imagemagick xdotool libx11-dev
    pulseaudio pulseaudio-utils sox
    help2man desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
