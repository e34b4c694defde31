#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release program with Debian's build flags and all their hardening (fortified
# functions, stack protector, relro with bind now, PIE) and its Debian package, and prints the package's
# path. Everything else goes to standard error, so that callers can take the path from standard
# output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

{
    ensure_packages "${BUILD_PACKAGES[@]}"
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cmake --preset package \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
    cmake --build --preset package
    rm -f build/package/huespotter_*.deb
    (cd build/package && cpack -G DEB)
} >&2
ls build/package/huespotter_*.deb
