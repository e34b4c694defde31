#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build needs, builds the release program and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
report_failed_steps

ensure_packages "${BUILD_PACKAGES[@]}"
[ -f build/release/CMakeCache.txt ] || run_step "configuring the release build" cmake --preset release
run_step "building the release program" cmake --build --preset release
exec build/release/bin/huespotter "$@"
