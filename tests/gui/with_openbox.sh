#!/usr/bin/env bash
# Runs a command on a fresh Xvfb screen with the openbox window manager, so
# the command sees what a desktop shows: titles, icons, activation, frames.
# Usage: with_openbox.sh COMMAND [ARG...]
set -euo pipefail
if [ -z "${NUMORA_IN_XVFB:-}" ]; then
    export NUMORA_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${NUMORA_SCREEN:-1280x800x24}" "$0" "$@"
fi
wm=
trap 'kill $wm 2>/dev/null || true' EXIT
# openbox is up once it names itself on the root window. On a loaded machine
# that can take long, and an openbox that died on the way is started again.
for _ in $(seq 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
    fi
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start in 60 s" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
"$@"
