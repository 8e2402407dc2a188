#!/usr/bin/env bash
# End to end: a real cue from the real window reaches an audio server. Starts
# a private PulseAudio server with a null sink, records its monitor while the
# probe presses a button, and checks that the recording is not silent.
set -euo pipefail
probe=$1
cues=$2   # the folder with the cue files

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
export HOME=$work
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cleanup() {
    [ -n "${rec:-}" ] && kill "$rec" 2>/dev/null || true
    pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-null-sink sink_name=probe" --load="module-native-protocol-unix" >/dev/null 2>&1
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null
pactl set-default-sink probe

parec --device=probe.monitor --latency-msec=20 --file-format=wav "$work/out.wav" &
rec=$!
sleep 0.3
(cd "$cues" && QT_QPA_PLATFORM=offscreen "$probe") >/dev/null 2>&1
sleep 0.3
kill "$rec"; wait "$rec" 2>/dev/null || true; rec=

amplitude=$(sox "$work/out.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "maximum amplitude recorded: $amplitude"
awk -v a="$amplitude" 'BEGIN { exit !(a > 0.05) }' || { echo "the cue was silent"; exit 1; }
