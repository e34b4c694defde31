#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU of the real program per tick on a private X server, as the scheduler counts it for every
# thread (/proc/PID/task/*/schedstat): with the pointer moving 100 times a second for 10 s, and
# resting for 10 s; the X server's own CPU beside it. Then the share of each stage of a moved
# tick, from the window driven in-process by window_bench at the timer's pace (each tick starts
# with cold caches, as the program's do) and back to back, and the least a moved tick can cost
# on this machine without Qt.
set -euo pipefail
binary=${1:-build/bench/bin/huespotter}
window_bench=${2:-build/bench/bin/window_bench}
seconds=10
source "$(dirname "$0")/private_display.sh"
pid=
trap 'kill $pid "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

# A chequered root window, so that the colour and the magnifier change as the pointer moves.
printf '#define c_width 8\n#define c_height 8\nstatic unsigned char c_bits[] = {\n   %s};\n' \
    '0x0f, 0x0f, 0x0f, 0x0f, 0xf0, 0xf0, 0xf0, 0xf0' >"$runtime/chequer.xbm"
xsetroot -bitmap "$runtime/chequer.xbm" -fg '#1E90FF' -bg '#FFA500'

read -r pid _ < <("$window_bench" --start "$binary")
sleep 1

# Ten moves a tick, so that every tick sees a new position; the path stays off the window, whose
# own pointer events are not the tick's. One mover on one connection: a process per move would
# load the X server and the machine more than the window does.
measure() {
    local moving=$1 before_app before_x after_app after_x
    xdotool mousemove 300 300
    sleep 0.5
    before_app=$(cpu_ns "$pid")
    before_x=$(cpu_ns "$xvfb")
    if [ "$moving" = yes ]; then
        "$window_bench" --move "$seconds"
    else
        sleep "$seconds"
    fi
    after_app=$(cpu_ns "$pid")
    after_x=$(cpu_ns "$xvfb")
    echo "$((after_app - before_app)) $((after_x - before_x))"
}

read -r moving_app moving_x < <(measure yes)
read -r still_app still_x < <(measure no)
ticks=$((seconds * 10))
# The X server's figure includes the mover's own requests.
printf 'moving pointer, %d s:  program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$moving_app / 10^9" | bc -l)" "$(echo "$moving_app / $ticks / 1000" | bc -l)" \
    "$(echo "$moving_x / 10^9" | bc -l)"
printf 'resting pointer, %d s: program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$still_app / 10^9" | bc -l)" "$(echo "$still_app / $ticks / 1000" | bc -l)" \
    "$(echo "$still_x / 10^9" | bc -l)"
kill "$pid"
pid=

echo "ticks 100 ms apart:"
"$window_bench" 100 --paced
echo "ticks back to back:"
"$window_bench" 2000
"$window_bench" --floor 100 100
