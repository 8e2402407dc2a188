#!/usr/bin/env bash
# Takes screenshots of every window and dialog of the real program, driven with
# the mouse and keyboard under Xvfb with the openbox window manager, into
# OUT (default docs/screenshots). Fails when a window it expects does not
# appear. Usage: tools/screenshots.sh [BUILD] [OUT]
# QT_SCALE_FACTOR in the environment is passed on to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$(mkdir -p "${2:-$top/docs/screenshots}" && cd "${2:-$top/docs/screenshots}" && pwd)
if [ -z "${NUMORA_IN_XVFB:-}" ]; then
    # A screen large enough for the windows at the scale asked for, unless
    # NUMORA_SCREEN names one.
    export NUMORA_SCREEN="${NUMORA_SCREEN:-$((1280 * ${QT_SCALE_FACTOR:-1}))x$((800 * ${QT_SCALE_FACTOR:-1}))x24}"
    exec "$top/tests/gui/with_openbox.sh" "$0" "$build" "$out"
fi

scale=${QT_SCALE_FACTOR:-1}
cd "$build"
./numora >/dev/null 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

# The program's shown window whose title, as the window manager reads it
# (_NET_WM_NAME), is exactly $1; waited for up to thirty seconds.
window() {
    local id
    for _ in $(seq 600); do
        for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null || true); do
            if [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.05
    done
    echo "screenshots: the window \"$1\" did not appear" >&2
    return 1
}

# Clicks at (x, y), in the window's own pixels at scale 1.
click() {
    local x=$(( $2 * scale )) y=$(( $3 * scale ))
    xdotool mousemove --window "$1" "$x" "$y" click 1
}

# The window with its frame, as the screen shows it.
shot() {
    sleep 0.4
    local frame
    frame=$(xwininfo -id "$1" -frame | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}')
    read -r x y w h <<<"$frame"
    # Frame widths come from the window manager: take the frame's extents too.
    local ext
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r l r t b <<<"${ext:-0 0 0 0}"
    import -window root -crop "$((w + l + r))x$((h + t + b))+$((x - l))+$((y - t))" +repage "$out/$2.png"
    echo "$out/$2.png"
}

main=$(window '【ヌモラ実験】　待つのと探すの、どちらが早く会える？')
shot "$main" main-window

click "$main" 96 12  # 問題へ
problem=$(window '第４回日本数学コンクール問題(1993.8.22)')
shot "$problem" problem-window
click "$problem" 460 12  # シミュレーション
main=$(window '【ヌモラ実験】　待つのと探すの、どちらが早く会える？')

click "$main" 328 12  # ２人が動くとき
box=$(window '桃太郎の初期位置の設定')
shot "$box" input-box
# Each box's default answer, confirmed with Enter.
for title in 桃太郎の初期位置の設定 桃太郎の初期位置の設定 犬の初期位置の設定 犬の初期位置の設定; do
    window "$title" >/dev/null
    sleep 0.3
    xdotool key Return
done
sleep 0.3
shot "$main" placed
click "$main" 236 12  # スタート
sleep 4
shot "$main" running

click "$main" 28 12  # 終了
quit=$(window 'ヌモラ実験')
shot "$quit" quit-question
xdotool key Escape
sleep 0.3
kill "$program" 2>/dev/null || true

# The lab, in Japanese as a Japanese desktop shows it, its race run a while.
LANG=ja_JP.UTF-8 ./lab/numora-lab >/dev/null 2>&1 &
program=$!
lab=$(window 'ヌモラ実験 — 答え合わせ')
sleep 2  # the figures and the map come from worker threads
shot "$lab" lab
