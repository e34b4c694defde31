#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary folder, as a package does, and checks one part of the
# installed tree with the tools that desktops and package managers use.
# usage: installed_tree.sh BUILD_DIR APP_ID desktop-entry|metainfo|manual|window-icon
set -euo pipefail
build=$1 app_id=$2 check=$3

root=$(mktemp -d)
started=()
# Ends what was started, the X server last, so that no client sees it die.
cleanup() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    rm -rf "$root"
}
trap cleanup EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
program=$root/usr/bin/huespotter
entry=$share/applications/$app_id.desktop

fail() {
    printf 'FAIL: %s\n' "$@" >&2
    exit 1
}

# The value of a key of the desktop entry.
entry_value() {
    sed -n "s/^$1=//p" "$entry"
}

# "0.1.0" from "huespotter 0.1.0".
program_version() {
    "$program" --version | sed 's/^huespotter //'
}

check_desktop_entry() {
    local report
    report=$(desktop-file-validate "$entry" 2>&1) || fail "$report"
    # Not even a hint (such as one for two main categories).
    [ -z "$report" ] || fail "$report"
    # A file opened from a file manager goes to the program, one a start: the window opens one
    # file (into the running copy when there is one).
    [ "$(entry_value Exec)" = "huespotter %f" ] && [ -x "$program" ] ||
        fail "Exec=$(entry_value Exec) does not name the installed program with a file"
    # Desktops hide an entry whose TryExec names no program on the PATH.
    [ "$(entry_value TryExec)" = huespotter ] ||
        fail "TryExec=$(entry_value TryExec) does not name the installed program"
    local icon size
    icon=$(entry_value Icon)
    [ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
    for size in 16 22 24 32 48 64 128 256; do
        [ -f "$share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no $size pixel icon"
    done
}

check_metainfo() {
    local metainfo=$share/metainfo/$app_id.metainfo.xml report
    report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "$report"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" &&
        [ -f "$entry" ] || fail "the metainfo launches no installed desktop entry"
    grep -q 'GIMP palettes' "$metainfo" && grep -q '"huespotter palette"' "$metainfo" ||
        fail "the metainfo names neither the palette files nor the palette command"
    grep -q "<release version=\"$(program_version)\"" "$metainfo" ||
        fail "no release for version $(program_version) in the metainfo"
}

check_manual() {
    local page=$share/man/man1/huespotter.1.gz warnings text option
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$warnings"
    # Wide lines, so that no option is split at a line end.
    text=$(MANWIDTH=1000 man -l "$page" 2>/dev/null | col -bx)
    # Whatever --help offers, the manual documents.
    for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u) convert pick -ini; do
        grep -q -- "$option" <<<"$text" || fail "the manual does not mention $option"
    done
    grep -q "Huespotter $(program_version) " <<<"$text" ||
        fail "the manual is not the one of version $(program_version)"
}

# The running program on a private X server: its windows carry the icon, and their class is
# the one the desktop entry names, so that task bars match the two.
check_window_icon() {
    local fifo=$root/display config=$root/config runtime=$root/runtime display id
    mkfifo "$fifo"
    mkdir -p "$config" "$runtime" && chmod 700 "$runtime"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" >/dev/null 2>&1 &
    started+=($!)
    display=$(head -n1 "$fifo")
    [ -n "$display" ] || fail "Xvfb did not start"
    export DISPLAY=:$display
    env -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$runtime" \
        XDG_SESSION_TYPE=x11 "$program" &
    started+=($!)
    id=$(timeout 20 xdotool search --sync --onlyvisible --pid "${started[1]}" \
        --name '^Huespotter $' | head -n1)
    [ -n "$id" ] || fail "the window did not appear"
    local properties size
    # The icon comes a moment after the window is shown.
    for _ in $(seq 50); do
        properties=$(xprop -id "$id" -notype WM_CLASS _NET_WM_ICON)
        grep -q "Icon (" <<<"$properties" && break
        sleep 0.1
    done
    grep -q "^WM_CLASS = \".*\", \"$(entry_value StartupWMClass)\"$" <<<"$properties" ||
        fail "the window class is not StartupWMClass: $(grep WM_CLASS <<<"$properties")"
    for size in 16 32 48; do
        grep -q "Icon ($size x $size)" <<<"$properties" || fail "the window has no $size pixel icon"
    done
}

"check_${check//-/_}"
echo "PASS: $check"
