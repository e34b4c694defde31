#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build needs, builds the release program and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}"
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/bin/huespotter "$@"
