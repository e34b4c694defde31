#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release program and its Debian package, and prints the package's path. Everything
# else goes to standard error, so that callers can take the path from standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

{
    ensure_packages "${BUILD_PACKAGES[@]}"
    [ -f build/release/CMakeCache.txt ] || cmake --preset release
    cmake --build --preset release
    rm -f build/release/huespotter_*.deb
    (cd build/release && cpack -G DEB)
} >&2
ls build/release/huespotter_*.deb
