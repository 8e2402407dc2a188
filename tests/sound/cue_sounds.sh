#!/usr/bin/env bash
# End to end: a real cue from the real window reaches an audio server. Run
# under with_pulse.sh: records the null sink's monitor while the probe
# presses a button, and checks that the recording is not silent.
set -euo pipefail
probe=$1
cues=$2   # the folder with the cue files
out=$(mktemp --suffix=.wav)
trap 'rm -f "$out" "$out.log"' EXIT

parec --device=probe.monitor --latency-msec=20 --file-format=wav "$out" &
rec=$!
sleep 0.3
probe_status=0
(cd "$cues" && QT_QPA_PLATFORM=offscreen "$probe") >"$out.log" 2>&1 || probe_status=$?
sleep 0.3
kill "$rec" 2>/dev/null || true
wait "$rec" 2>/dev/null || true
if [ "$probe_status" -ne 0 ]; then
    echo "the probe failed with status $probe_status:"
    tail -n 20 "$out.log"
    exit 1
fi

amplitude=$(sox "$out" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
echo "maximum amplitude recorded: $amplitude"
awk -v a="$amplitude" 'BEGIN { exit !(a > 0.05) }' || { echo "the cue was silent"; exit 1; }
