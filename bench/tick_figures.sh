#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU of the real program per tick on a private X server, as the scheduler counts it for every
# thread (/proc/PID/task/*/schedstat): with the pointer moving 100 times a second for 10 s, and
# resting for 10 s; the X server's own CPU beside it. Then the share of each stage of a moved
# tick, from the window driven in-process by window_bench at the timer's pace (each tick starts
# with cold caches, as the program's do) and back to back, and the least a moved tick can cost
# on this machine without Qt. The moved tick is set beside that floor and beside the peer colour
# pickers' CPU with the same moving pointer, measured in the same run.
set -euo pipefail
seconds=10
source "$(dirname "$0")/private_display.sh"

chequer_root "$runtime"

read -r pid _ < <("$window_bench" --start "$binary")
sleep 1

# Ten moves a tick, so that every tick sees a new position; the path stays off the window, whose
# own pointer events are not the tick's. One mover on one connection: a process per move would
# load the X server and the machine more than the window does.
measure() {
    local pid=$1 moving=$2 before_app before_x after_app after_x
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

read -r moving_app moving_x < <(measure "$pid" yes)
read -r still_app still_x < <(measure "$pid" no)
ticks=$((seconds * 10))
# The X server's figure includes the mover's own requests.
printf 'moving pointer, %d s:  program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$moving_app / 10^9" | bc -l)" "$(echo "$moving_app / $ticks / 1000" | bc -l)" \
    "$(echo "$moving_x / 10^9" | bc -l)"
printf 'resting pointer, %d s: program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$still_app / 10^9" | bc -l)" "$(echo "$still_app / $ticks / 1000" | bc -l)" \
    "$(echo "$still_x / 10^9" | bc -l)"
stop "$pid"
pid=

peers=
for peer in "${PEERS[@]}"; do
    read -r pid _ < <("$window_bench" --start "$peer")
    sleep 1
    read -r peer_app _ < <(measure "$pid" yes)
    stop "$pid"
    pid=
    peers+="; $(beside "$peer" "$(echo "$peer_app / 10^9" | bc -l | xargs printf '%.3f')" s \
        "$(echo "$moving_app / 10^9" | bc -l)")"
done

echo "ticks 100 ms apart:"
"$window_bench" 100 --paced
echo "ticks back to back:"
"$window_bench" 2000
floor=$("$window_bench" --floor 100 100)
echo "$floor"
floor_us=$(awk '{ print $(NF - 1) }' <<<"$floor")
moved_us=$(echo "$moving_app / $ticks / 1000" | bc -l)
printf 'moved tick of the program beside the floor: %.0f us / %s us = %.2fx\n' "$moved_us" \
    "$floor_us" "$(echo "$moved_us / $floor_us" | bc -l)"
printf 'CPU with the pointer moving, %d s: program %.3f s%s\n' "$seconds" \
    "$(echo "$moving_app / 10^9" | bc -l)" "$peers"
