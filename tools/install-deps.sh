#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. `install-deps.sh run`
# brings what building and running the program takes; `install-deps.sh web`
# what building and testing the web version takes (then the npm packages of
# web/package-lock.json); `install-deps.sh test` (the default) adds the test,
# benchmark and packaging tools and the web set. Quick when all are present;
# uses sudo when not run as root.
set -euo pipefail

run_packages=(
    build-essential cmake make pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev qt6-qpa-plugins
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-ipafont-gothic
    qt6-httpserver-dev qt6-websockets-dev libqrencode-dev nlohmann-json3-dev zlib1g-dev
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev ccache
    clang libclang-rt-14-dev clang-format clang-tidy clazy
    xvfb xauth x11-utils openbox imagemagick xdotool libx11-dev
    pulseaudio pulseaudio-utils sox
    help2man desktop-file-utils appstream dpkg-dev poppler-utils gcovr curl
    qt6-svg-dev
)

# The web version: clang 22 for wasm32-wasi (older wasm32 C++ libraries lack
# std::from_chars for double), nlohmann's JSON for the engine's answers, a
# font subsetter that writes woff2, Chromium and WebKit's WebDriver for the
# tests. Node.js comes from the machine's own
# nodejs package: Debian 12's 18.20 serves, as does any newer one. 18.18 is
# the oldest that the pinned linter and the recursive directory reading take.
web_packages=(
    clang-22 lld-22 libc++-22-dev-wasm32 libc++abi-22-dev-wasm32 libclang-rt-22-dev-wasm32 wasi-libc
    nlohmann-json3-dev fonttools python3-brotli fonts-ipafont-gothic
    nodejs chromium webkit2gtk-driver xvfb xauth
)

packages=("${run_packages[@]}")
web=false
case "${1:-test}" in
run) ;;
web) packages+=(build-essential cmake "${web_packages[@]}"); web=true ;;
test) packages+=("${test_packages[@]}" "${web_packages[@]}"); web=true ;;
*) echo "usage: $0 [run|web|test]" >&2; exit 2 ;;
esac

# The npm packages, exactly as the lock file pins them; no browser downloads.
install_npm() {
    local web_dir
    web_dir="$(cd "$(dirname "$0")/../web" && pwd)"
    if ! node -e 'const [a, b] = process.versions.node.split(".").map(Number); process.exit(a > 18 || (a === 18 && b >= 18) ? 0 : 1)' 2>/dev/null; then
        echo "The web build needs Node.js 18.18 or later (found $(node --version 2>/dev/null || echo none))." >&2
        exit 1
    fi
    if [ ! -f "$web_dir/node_modules/.package-lock.json" ] || [ "$web_dir/package-lock.json" -nt "$web_dir/node_modules/.package-lock.json" ]; then
        (cd "$web_dir" && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
    fi
}

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# Debian's nodejs comes without npm, which is a package of its own there;
# other builds of nodejs bring it.
if $web && ! command -v npm >/dev/null; then
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends npm
fi
if $web; then install_npm; fi
