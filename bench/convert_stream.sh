#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times "huespotter convert --to NAME -" over one million lines and reports its peak memory.
set -euo pipefail
binary=${1:-build/bench/bin/huespotter}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "%d, %d, %d\n", i % 256, (i / 256) % 256, (i / 65536) % 256 }' >"$input"

for notation in html rgb01 cmyk; do
    start=$(date +%s.%N)
    /usr/bin/env time -f '%M' -o "$input.rss" "$binary" convert --to "$notation" - <"$input" >/dev/null
    end=$(date +%s.%N)
    printf 'convert --to %-6s -  1000000 lines  %.3f s  peak RSS %s KiB\n' \
        "$notation" "$(echo "$end - $start" | bc)" "$(cat "$input.rss")"
done
rm -f "$input.rss"
