#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the README's pictures of the window, docs/window-collapsed.png and
# docs/window-expanded.png: the release program on a private X server at 96 DPI, with a colour
# list of its own and two picks from it, photographed folded and unfolded.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
report_failed_steps

ensure_packages "${BUILD_PACKAGES[@]}" "${SCREENSHOT_PACKAGES[@]}"
[ -f build/release/CMakeCache.txt ] || run_step "configuring the release build" cmake --preset release
run_step "building the release program" cmake --build --preset release

work=$(mktemp -d)
started=()
# Ends what was started, the X server last.
cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A copy of the program with its settings and start-up colour list beside it, so that neither
# the user's settings nor a language question come into the picture.
cp build/release/bin/huespotter "$work/"
printf '[Main]\nLanguage=English\nExpand=0\n' >"$work/huespotter.ini"
printf '%s\r\n' "1E 88 E5 sky" "FD D8 35 sun" "E5 39 35 brick" "43 A0 47 leaf" "8E 24 AA" \
    >"$work/huespotter.txt"
mkdir -m 700 "$work/runtime"

mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -noreset -dpi 96 -screen 0 1024x768x24 3>"$work/display" \
    >/dev/null 2>&1 &
started+=($!)
export DISPLAY=:$(head -n1 "$work/display")
# display exits with 1 after painting the root window, also when it did.
display -window root -size 1024x768 'gradient:#fdd835-#1e88e5' || true

env -u WAYLAND_DISPLAY XDG_SESSION_TYPE=x11 XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" "$work/huespotter" &
started+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "${started[1]}" \
    --name '^Huespotter $' | head -n1)

# The window's X, Y, WIDTH and HEIGHT on the screen.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# The client area lies below the menu bar and is 145 pixels high when folded (at 96 DPI), so
# design positions are counted from there; across, from the right edge, since controls grow to
# fit their texts and push the right-hand column along.
geometry
client_top=$((Y + HEIGHT - 145))
click_from_right() {
    xdotool mousemove "$((X + WIDTH - $1))" "$((client_top + $2))" click 1
    sleep 0.3
}

# Rest the pointer beside the window's right edge, so that the magnifier shows the edge.
photograph() {
    geometry
    xdotool mousemove "$((X + WIDTH + 4))" "$((Y + 30))"
    sleep 0.2
    xdotool mousemove "$((X + WIDTH + 3))" "$((Y + 30))"
    sleep 0.5
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
    echo "$1"
}

click_from_right 98 36 # the second history entry, then the first: two picks for the gradient
click_from_right 98 16
photograph docs/window-collapsed.png
click_from_right 27 127 # the expand button
photograph docs/window-expanded.png
