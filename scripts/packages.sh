# SPDX-License-Identifier: MIT
# Sourced by the other scripts: the Debian packages the build needs, and their installation.

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-keysyms1-dev x11proto-dev)
TEST_PACKAGES=(libbenchmark-dev libgtest-dev libgmock-dev libxcb-xtest0-dev xvfb xauth xdotool x11-xserver-utils fonts-dejavu-core)
BENCH_PACKAGES=(libbenchmark-dev time bc xvfb xdotool)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            printf '%s\n' "$pkg"
    done
}

# Installs whichever of the named packages are missing: as root directly, otherwise through
# sudo; when neither can, prints the command to run and exits 1.
ensure_packages() {
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "huespotter: this script installs with apt-get (Debian or Ubuntu); install these yourself: $*" >&2
        exit 1
    fi
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0

    local install=(apt-get install -y --no-install-recommends "${missing[@]}")
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "huespotter: missing packages; run as root: ${install[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    if ! { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get update -qq &&
           DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${install[@]}"; }; then
        echo "huespotter: could not install the missing packages; run as root: ${install[*]}" >&2
        exit 1
    fi
}
