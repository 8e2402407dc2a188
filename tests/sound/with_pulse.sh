#!/usr/bin/env bash
# Runs a command with a private PulseAudio server whose default sink is a
# null sink named "probe"; its monitor can be recorded as probe.monitor.
#
# The server runs without realtime priority or a CPU limit: as root on a busy
# two-core machine the kernel may otherwise kill it in the middle of a test,
# and the test would blame the program. If the command fails and the server
# is gone, the server's log is printed and the command gets one more try with
# a fresh server; a failure with a live server is the command's own.
set -euo pipefail
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
export HOME=$work
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The server writes into its folder until it has gone, so the folder goes
# only after the server; leaving it behind fails no test.
stop_server() {
    local pid
    pid=$(cat "$PULSE_RUNTIME_PATH/pid" 2>/dev/null || true)
    pulseaudio --kill 2>/dev/null || true
    if [ -n "$pid" ]; then
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    fi
}
trap 'stop_server; rm -rf "$work" 2>/dev/null || true' EXIT

start_server() {
    stop_server
    rm -rf "$PULSE_RUNTIME_PATH"
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
        --realtime=no --high-priority=no --no-cpu-limit=yes \
        --log-target="file:$work/server.log" --log-level=notice \
        --load="module-null-sink sink_name=probe" --load="module-native-protocol-unix" >/dev/null 2>&1
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink probe
}

start_server
status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && ! pactl info >/dev/null 2>&1; then
    echo "the test's audio server died during the run; its log:"
    tail -n 20 "$work/server.log" 2>/dev/null || true
    echo "trying once more with a fresh server"
    start_server
    status=0
    "$@" || status=$?
fi
exit "$status"
