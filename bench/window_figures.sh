#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures of the running window on a private X server: time from start to the mapped window (the
# X server's map event, not a poll), resident memory after start, and CPU time while the pointer
# rests for 10 seconds.
set -euo pipefail
binary=${1:-build/bench/bin/huespotter}
window_bench=${2:-build/bench/bin/window_bench}
source "$(dirname "$0")/private_display.sh"
pid=
trap 'kill $pid "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

read -r pid shown < <("$window_bench" --start "$binary")
sleep 1
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
before=$(cpu_ns "$pid")
sleep 10
after=$(cpu_ns "$pid")

printf 'start to mapped window    %s ms\n' "$shown"
printf 'resident memory           %s KiB\n' "$rss"
printf 'idle CPU over 10 s        %.4f s = %.3f %% of one core\n' \
    "$(echo "($after - $before) / 10^9" | bc -l)" "$(echo "($after - $before) / 10^9 * 10" | bc -l)"
