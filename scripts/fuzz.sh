#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang and runs them all at once, each on its corpus for
# SECONDS (the argument, else HUESPOTTER_FUZZ_SECONDS, else 60). Fails when a target finds an
# input that breaks one of its properties, crashes or hangs; the input is kept beside its log.
# HUESPOTTER_FUZZ_BUILD chooses the build folder (build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

seconds=${1:-${HUESPOTTER_FUZZ_SECONDS:-60}}
build=${HUESPOTTER_FUZZ_BUILD:-build/fuzz}
targets=(typed_value ini_document color_list color_list_html convert_stream language palette)

ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzzers

runs="$build/fuzz-runs"
rm -rf "$runs"
pids=()
for target in "${targets[@]}"; do
    # What a run learns goes to the build's own corpus; the seeds in fuzz/corpus stay as they are.
    mkdir -p "$runs/$target" "$build/fuzz-corpus/$target"
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$runs/$target/" "$build/fuzz-corpus/$target" "fuzz/corpus/$target" \
        >"$runs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$runs/$target.log"
    status=passed
    wait "${pids[$i]}" || { status=FAILED; failed=1; }
    executions=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
    printf 'fuzz %-15s %s: %s executions in %s s\n' "$target" "$status" "${executions:-?}" \
        "$seconds"
    if [ "$status" = FAILED ]; then
        tail -n 40 "$log"
        echo "huespotter: the input is in $runs/$target/" >&2
    fi
done
exit "$failed"
