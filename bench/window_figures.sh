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

# Prints the median start time in ms and the median resident memory in KiB of five starts.
start_figures() {
    local i shown rss times=() sizes=()
    for i in 0 1 2 3 4 5; do
        read -r pid shown < <("$window_bench" --start "$1")
        sleep 1
        rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
        stop "$pid"
        pid=
        [ "$i" = 0 ] && continue
        times+=("$shown")
        sizes+=("$rss")
    done
    echo "$(median "${times[@]}") $(median "${sizes[@]}")"
}

read -r own_start own_rss < <(start_figures "$binary")
starts="$own_start ms" sizes="$own_rss KiB"
for peer in "${PEERS[@]}"; do
    read -r peer_start peer_rss < <(start_figures "$peer")
    starts+="; $(beside "$peer" "$peer_start" ms "$own_start")"
    sizes+="; $(beside "$peer" "$peer_rss" KiB "$own_rss")"
done
echo "start to mapped window    $starts"
echo "resident memory           $sizes"

read -r pid _ < <("$window_bench" --start "$binary")
sleep 1
before=$(cpu_ns "$pid")
sleep 10
after=$(cpu_ns "$pid")
printf 'idle CPU over 10 s        %.4f s = %.3f %% of one core\n' \
    "$(echo "($after - $before) / 10^9" | bc -l)" "$(echo "($after - $before) / 10^9 * 10" | bc -l)"
