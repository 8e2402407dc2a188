#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. `install-deps.sh run`
# brings what building and running the program takes; `install-deps.sh test`
# (the default) adds the test, benchmark and packaging tools. Quick when all
# are present; uses sudo when not run as root.
set -euo pipefail

run_packages=(
    build-essential cmake make pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev qt6-qpa-plugins
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-ipafont-gothic
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    xvfb xauth x11-utils openbox imagemagick xdotool libx11-dev
    pulseaudio pulseaudio-utils sox
    help2man desktop-file-utils appstream dpkg-dev poppler-utils
)

packages=("${run_packages[@]}")
case "${1:-test}" in
run) ;;
test) packages+=("${test_packages[@]}") ;;
*) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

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
