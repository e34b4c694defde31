# SPDX-License-Identifier: MIT
# Sourced by the other scripts: the Debian packages the build needs, and their installation.

# qt6-translations-l10n: Qt's own texts (dialog buttons, file dialogs) in the chosen language;
# mandoc makes the help page from the manual page.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-keysyms1-dev x11proto-dev
                librsvg2-bin dpkg-dev file qt6-translations-l10n mandoc)
TEST_PACKAGES=(libbenchmark-dev libgtest-dev libgmock-dev libxcb-xtest0-dev xvfb xauth xdotool x11-xserver-utils fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk fonts-thai-tlwg openbox
               desktop-file-utils appstream man-db x11-utils)
# Real GIMP palettes for the palette tests, from data-only packages (Inkscape's own palettes
# come with the whole program and its GTK stack, so it is left out).
TEST_PACKAGES+=(gimp-data krita-data mypaint-data calligra-data)
# The Debian package's checks (lintian, the MIME database) and the scripts' (a dpkg lock held
# as dpkg holds it).
TEST_PACKAGES+=(lintian shared-mime-info python3)
# The check that the sources are laid out as the project's .clang-format says.
TEST_PACKAGES+=(clang-format)
# The screen-reader test: the accessibility bus and its Python bindings, on a private session bus.
TEST_PACKAGES+=(at-spi2-core gir1.2-atspi-2.0 python3-gi dbus dbus-daemon)
# The colour references (colorjs.io and apca-w3, from the npm registry) run on Node.js; test.sh
# installs these only where no npm is on the PATH, as a Node.js from elsewhere brings its own.
REFERENCE_PACKAGES=(nodejs npm)
# The references' versions, pinned so that their values stay the same from run to run.
COLORJS_VERSION=0.7.1
APCA_W3_VERSION=0.1.9
# The Wayland tests: headless sway, PipeWire, the desktop portal with its wlr and kde backends
# (kde brings kglobalaccel for the global shortcuts), Qt's Wayland platform, grim for the screen
# copy, xcursorgen (x11-apps) for a transparent pointer, gdbus for the test script, dbus-monitor
# (dbus-bin) to see the calls the program makes to the portal; XWayland beside the compositor,
# and an X server of its own (xvfb, xdotool) for a session whose Wayland display is gone.
WAYLAND_PACKAGES=(sway pipewire xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-kde
                  qt6-wayland grim x11-apps dbus dbus-bin dbus-user-session libglib2.0-bin
                  xwayland xvfb xdotool)
BENCH_PACKAGES=(libbenchmark-dev time bc xvfb xdotool)
# The start's profile (callgrind), and the peer colour pickers whose figures the window's are
# set beside.
BENCH_PACKAGES+=(valgrind gpick kcolorchooser)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# A CJK font, so that a look at the windows in Chinese, Japanese or Korean shows their glyphs.
SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick fonts-wqy-microhei)
# The Windows program: the MinGW-w64 compilers (posix threads, which Qt needs), Qt's host tools
# (moc, rcc, uic) for the cross build, Wine to run and test it, NSIS for the installer; dpkg-dev
# unpacks Qt's source package, googletest's source is built for Windows.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                  qt6-base-dev-tools cmake ninja-build dpkg-dev wine wine64 nsis googletest
                  xvfb xauth xdotool x11-xserver-utils x11-utils zip unzip icoutils x11proto-dev librsvg2-bin fonts-wine
                  mandoc)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            printf '%s\n' "$pkg"
    done
}

# Runs apt-get as root, directly or through sudo, without questions. (sudo drops a
# DEBIAN_FRONTEND set in front of it from the environment, hence env.) It waits up to ten
# minutes for the package database that another apt or dpkg holds, as unattended upgrades do
# on a fresh machine.
run_apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Runs the command as root: directly when the script is, otherwise through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# From here on, a command of the calling script that fails names itself in one line.
report_failed_steps() {
    trap 'echo "huespotter: \"$BASH_COMMAND\" failed (exit status $?)" >&2' ERR
}

# Runs one step of a script with its output held back; when the step fails, shows that output
# (without Ninja's progress lines) and one line naming the step, and ends the script with the
# step's status.
run_step() {
    local step=$1 log status=0
    shift
    log=$(mktemp)
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        grep -v '^\[[0-9]*/[0-9]*\] ' "$log" >&2 || true
        rm -f "$log"
        echo "huespotter: $step failed (exit status $status)" >&2
        exit "$status"
    fi
    rm -f "$log"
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

    local install=(install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "huespotter: missing packages; run as root: apt-get ${install[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    if ! { run_apt_get update -qq && run_apt_get "${install[@]}"; }; then
        echo "huespotter: could not install the missing packages; run as root: apt-get ${install[*]}" >&2
        exit 1
    fi
}
