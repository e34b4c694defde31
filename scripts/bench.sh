#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the optimised benchmarks and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
report_failed_steps

ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
[ -f build/bench/CMakeCache.txt ] || run_step "configuring the benchmark build" cmake --preset bench
run_step "building the benchmarks" cmake --build --preset bench
build/bench/bin/color_bench "$@"
build/bench/bin/sampler_bench "$@"
build/bench/bin/history_bench "$@"
build/bench/bin/wheel_bench "$@"
bench/convert_stream.sh build/bench/bin/huespotter
bench/window_figures.sh build/bench/bin/huespotter build/bench/bin/window_bench
bench/start_profile.sh build/bench/bin/huespotter build/bench/bin/window_bench
bench/tick_figures.sh build/bench/bin/huespotter build/bench/bin/window_bench
bench/tick_profile.sh build/bench/bin/huespotter build/bench/bin/window_bench
# The Windows sampler under Wine: one block transfer per read against a GetPixel per pixel.
scripts/windows-test.sh --run wine build/windows/bin/sampler_bench_win.exe
