#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CPU of the real program per tick on a private X server, as the scheduler counts it for every
# thread (/proc/PID/task/*/schedstat): with the pointer moving 100 times a second for 10 s, and
# resting for 10 s; the X server's own CPU beside it. While the pointer moves, the peer colour
# pickers follow it too and the least a moved tick can cost on this machine without Qt is
# measured at the same time, so that the program's figure is set beside theirs as the machine
# is at that moment. Then the share of each stage of a moved tick, from the window driven
# in-process by window_bench at the timer's pace (each tick starts with cold caches, as the
# program's do) and back to back.
set -euo pipefail
seconds=10
source "$(dirname "$0")/private_display.sh"
peer_pids=()
trap 'for p in "${peer_pids[@]}"; do stop "$p"; done; stop "$pid"; kill "$xvfb" 2>/dev/null || true
      rm -rf "$runtime" "$home"' EXIT

chequer_root "$runtime"

# A peer's first start on a fresh home sets it up and does not follow the pointer yet.
for peer in "${PEERS[@]}"; do
    read -r peer_pid _ < <("$window_bench" --start "$peer")
    sleep 1
    stop "$peer_pid"
done
read -r pid _ < <("$window_bench" --start "$binary")
for peer in "${PEERS[@]}"; do
    read -r peer_pid _ < <("$window_bench" --start "$peer")
    peer_pids+=("$peer_pid")
done
# gpick follows the pointer only while its window has the focus, as when it is in use; the
# program follows it either way.
if [ ${#peer_pids[@]} -gt 0 ] && [ "${PEERS[0]}" = gpick ]; then
    xdotool windowfocus "$(xdotool search --onlyvisible --pid "${peer_pids[0]}" | tail -n1)"
fi
sleep 1

# CPU in ns of each process given, over the command's run.
cpu_over() {
    local command=$1 p before=() after=()
    shift
    for p in "$@"; do before+=("$(cpu_ns "$p")"); done
    eval "$command"
    for p in "$@"; do after+=("$(cpu_ns "$p")"); done
    for i in "${!before[@]}"; do printf '%s ' "$((after[i] - before[i]))"; done
    echo
}

# Ten moves a tick, so that every tick sees a new position; the path stays off the window, whose
# own pointer events are not the tick's. One mover on one connection: a process per move would
# load the X server and the machine more than the window does.
xdotool mousemove 300 300
sleep 0.5
floor_file=$runtime/floor
read -r moving_app moving_x moving_peers < <(cpu_over \
    '"$window_bench" --floor $((seconds * 10)) 100 >"$floor_file" & "$window_bench" --move "$seconds"; wait' \
    "$pid" "$xvfb" "${peer_pids[@]}")
for p in "${peer_pids[@]}"; do stop "$p"; done
peer_pids=()
sleep 0.5
read -r still_app still_x < <(cpu_over 'sleep "$seconds"' "$pid" "$xvfb")
stop "$pid"
pid=

ticks=$((seconds * 10))
# The X server's figure includes the movers' own requests.
printf 'moving pointer, %d s:  program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$moving_app / 10^9" | bc -l)" "$(echo "$moving_app / $ticks / 1000" | bc -l)" \
    "$(echo "$moving_x / 10^9" | bc -l)"
printf 'resting pointer, %d s: program %.3f s of CPU (%.0f us a tick), X server %.3f s\n' \
    "$seconds" "$(echo "$still_app / 10^9" | bc -l)" "$(echo "$still_app / $ticks / 1000" | bc -l)" \
    "$(echo "$still_x / 10^9" | bc -l)"
cat "$floor_file"
floor_us=$(awk '{ print $(NF - 1) }' "$floor_file")
moved_us=$(echo "$moving_app / $ticks / 1000" | bc -l)
printf 'moved tick of the program beside the floor, same 10 s: %.0f us / %s us = %.2fx\n' \
    "$moved_us" "$floor_us" "$(echo "$moved_us / $floor_us" | bc -l)"
peers=
read -ra peer_cpu <<<"${moving_peers:-}"
for i in "${!PEERS[@]}"; do
    peers+="; $(beside "${PEERS[i]}" "$(echo "${peer_cpu[i]} / 10^9" | bc -l | xargs printf '%.3f')" s \
        "$(echo "$moving_app / 10^9" | bc -l)")"
done
printf 'CPU with the pointer moving, same 10 s: program %.3f s%s\n' \
    "$(echo "$moving_app / 10^9" | bc -l)" "$peers"

echo "ticks 100 ms apart:"
"$window_bench" 100 --paced
echo "ticks back to back:"
"$window_bench" 2000
