#!/usr/bin/env bash
# The program's cost against a bare Qt window, on a private Xvfb screen:
# launch to mapped window and peak memory (median of RUNS), then the CPU time
# the program uses during 60 seconds of a run. Usage: bench/cost.sh [BUILD]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-15}
seconds=${SECONDS_OF_RUN:-60}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "baseline, a bare Qt window:"
"$build/bench/launch-to-map" "$runs" 1000 "$build/bench/baseline-window"
echo "baseline, a bare Qt window showing one line of Japanese:"
"$build/bench/launch-to-map" "$runs" 1000 "$build/bench/baseline-window" --japanese
echo "numora:"
(cd "$build" && "$build/bench/launch-to-map" "$runs" 1000 ./numora)

# CPU during a run: start one in "２人が動くとき" with the default answers.
(cd "$build" && exec ./numora >/dev/null 2>&1) &
pid=$!
window=$(xdotool search --sync --name "ヌモラ実験" | head -n 1)
sleep 1
xdotool mousemove --window "$window" 328 12 click 1
for _ in 1 2 3 4; do sleep 0.4; xdotool key Return; done
sleep 0.4
xdotool mousemove --window "$window" 236 12 click 1
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill "$pid"
hz=$(getconf CLK_TCK)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "CPU during %d s of a run: %.2f s, %.2f %% of one core\n", s, (a - b) / hz, 100 * (a - b) / hz / s }'
