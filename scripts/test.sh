#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build and the tests need, builds the dev preset (sanitizers, warnings as
# errors) and runs the whole test suite under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev
cmake --build --preset dev
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --preset dev "$@"
