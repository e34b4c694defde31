#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build and the tests need, builds the dev preset (sanitizers, warnings as
# errors) and runs the whole test suite under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}"
# The independent implementations the colour suites are held against, pinned, from the npm
# registry into build/reference: colorjs.io for the notations and differences, apca-w3 for the
# lightness contrast.
command -v npm >/dev/null 2>&1 || ensure_packages "${REFERENCE_PACKAGES[@]}"
reference_installed() {
    grep -qs "\"version\": \"$2\"" "build/reference/node_modules/$1/package.json"
}
if ! reference_installed colorjs.io "$COLORJS_VERSION" || ! reference_installed apca-w3 "$APCA_W3_VERSION"; then
    run_step "installing the colour references with npm" \
        npm install --prefix build/reference --save-exact --no-audit --no-fund \
        "colorjs.io@$COLORJS_VERSION" "apca-w3@$APCA_W3_VERSION"
fi

# The sources as Debian's clang-format lays them out with the project's .clang-format, so that
# a newcomer's editor agrees with the tree.
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror

[ -f build/dev/CMakeCache.txt ] || cmake --preset dev
scripts/inkscape-palettes.sh build/dev/inkscape-palettes
cmake --build --preset dev
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --preset dev "$@"

# Every fuzz target for a while (HUESPOTTER_FUZZ_SECONDS each, at once); a finding fails the run.
scripts/fuzz.sh "${HUESPOTTER_FUZZ_SECONDS:-60}"

# The Debian package: lintian clean, hardened, installed into a scratch root and removed there
# (the system's packages, a Huespotter package among them, stay as they are).
package=$(scripts/package.sh)
tests/packaging/debian_package.sh "$package"

# The Windows program, cross-built here (with a Qt for Windows built once per machine): its
# suites under Wine on a private X server; its installer installs, starts and uninstalls there.
scripts/windows-test.sh
windows_packages=$(scripts/package-windows.sh)
mapfile -t windows_packages <<<"$windows_packages"
scripts/windows-test.sh --run tests/packaging/windows_installer.sh "${windows_packages[@]}"
