#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the build and the tests need, builds the dev preset (sanitizers, warnings as
# errors) and runs the whole test suite under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WAYLAND_PACKAGES[@]}"
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev
cmake --build --preset dev
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" ctest --preset dev "$@"

# Every fuzz target for a while (HUESPOTTER_FUZZ_SECONDS each, at once); a finding fails the run.
scripts/fuzz.sh "${HUESPOTTER_FUZZ_SECONDS:-60}"

# The Debian package: it installs, the installed program runs, and removing it leaves none of
# its files behind.
package=$(scripts/package.sh)
mapfile -t files < <(dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./\(.*[^/]\)$|/\1|p')
run_apt_get install -y "./$package"
/usr/bin/huespotter --version
run_apt_get remove -y huespotter
for file in "${files[@]}"; do
    if [ -e "$file" ]; then
        echo "huespotter: $file is still there after removing the package" >&2
        exit 1
    fi
done

# The Windows program, cross-built here (with a Qt for Windows built once per machine): its
# suites under Wine on a private X server; its installer installs, starts and uninstalls there.
scripts/windows-test.sh
windows_packages=$(scripts/package-windows.sh)
mapfile -t windows_packages <<<"$windows_packages"
scripts/windows-test.sh --run tests/packaging/windows_installer.sh "${windows_packages[@]}"
