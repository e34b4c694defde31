#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures of the running window on a private X server, each beside the peer colour pickers'
# measured in the same run (the machine's speed varies too much between runs to compare
# absolute figures): time from start to the mapped window (the X server's map event, not a
# poll) and resident memory a second after it, medians of five starts after one that is not
# counted (a program's first start on a fresh home makes its files); then the CPU time of the
# program while the pointer rests for 10 seconds.
set -euo pipefail
source "$(dirname "$0")/private_display.sh"

# Rounds of starts, each program once a round, so that all of them meet the machine as loaded as
# it is at the time; the first round is not counted.
programs=("$binary" "${PEERS[@]}")
times=() sizes=()
for round in 0 1 2 3 4 5; do
    for i in "${!programs[@]}"; do
        read -r pid shown < <("$window_bench" --start "${programs[i]}")
        sleep 1
        rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
        stop "$pid"
        pid=
        [ "$round" = 0 ] && continue
        times[i]+=" $shown"
        sizes[i]+=" $rss"
    done
done

own_start=$(median "${times[0]}") own_rss=$(median "${sizes[0]}")
starts="$own_start ms" sizes_line="$own_rss KiB"
for ((i = 1; i < ${#programs[@]}; i++)); do
    starts+="; $(beside "${programs[i]}" "$(median "${times[i]}")" ms "$own_start")"
    sizes_line+="; $(beside "${programs[i]}" "$(median "${sizes[i]}")" KiB "$own_rss")"
done
echo "start to mapped window (medians of 5)   $starts"
echo "resident memory after start (medians)   $sizes_line"

read -r pid _ < <("$window_bench" --start "$binary")
sleep 1
before=$(cpu_ns "$pid")
sleep 10
after=$(cpu_ns "$pid")
printf 'idle CPU over 10 s                      %.4f s = %.3f %% of one core\n' \
    "$(echo "($after - $before) / 10^9" | bc -l)" "$(echo "($after - $before) / 10^9 * 10" | bc -l)"
