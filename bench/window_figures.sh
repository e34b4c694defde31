#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures of the running window on a private X server: time from start to the visible window,
# resident memory after start, and CPU time while the pointer rests for 10 seconds.
set -euo pipefail
binary=${1:-build/bench/bin/huespotter}
runtime=$(mktemp -d)
trap 'kill "$pid" "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -noreset -nolisten tcp -screen 0 1280x1024x24 2>/dev/null &
xvfb=$!
read -r -u "$fd" number
export DISPLAY=":$number" XDG_RUNTIME_DIR=$runtime XDG_SESSION_TYPE=x11
unset WAYLAND_DISPLAY

ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start=$(date +%s.%N)
"$binary" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name '^Huespotter $' >/dev/null
shown=$(date +%s.%N)
sleep 1
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")

hz=$(getconf CLK_TCK)
before=$(ticks_of "$pid")
sleep 10
after=$(ticks_of "$pid")

printf 'start to visible window   %.0f ms\n' "$(echo "($shown - $start) * 1000" | bc)"
printf 'resident memory           %s KiB\n' "$rss"
printf 'idle CPU over 10 s        %s ticks of 1/%s s = %.2f %% of one core\n' \
    "$((after - before))" "$hz" "$(echo "($after - $before) * 100 / ($hz * 10)" | bc -l)"
