#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command inside a private headless Wayland desktop: sway as a non-root user (created
# here when run as root), its own D-Bus session, PipeWire and the desktop portals.
#   session.sh wlr|kde|none|unreachable|nobus COMMAND...
# wlr: the Screenshot portal through xdg-desktop-portal-wlr; kde: that, and GlobalShortcuts
# through xdg-desktop-portal-kde; none: the portal with no backend at all; unreachable: the
# portal's Screenshot goes to a backend that is not there; nobus: no session bus, the command's
# bus address names a socket where none listens.
# sway runs XWayland on demand: HUESPOTTER_XWAYLAND_DISPLAY names its display (DISPLAY stays
# unset), SWAYSOCK the compositor's control socket.
# The portal's region picker is a stub that answers a fixed pixel (10,10), so the screen copy and
# the portal stay real and the pick is deterministic; while the file $HUESPOTTER_CANCEL_PICK
# exists it answers as if cancelled, and while $HUESPOTTER_HOLD_PICK exists it writes its pid
# there and waits for a click that never comes. Exit 77 (skipped) when tools are missing.
set -euo pipefail

readonly TestUser=huespotter-wl
readonly Wait=20 # seconds for each part of the desktop to come up

mode=$1
shift

for tool in sway swaymsg Xwayland Xvfb xdotool pipewire dbus-run-session dbus-monitor xcursorgen grim \
    gdbus /usr/libexec/xdg-desktop-portal \
    /usr/libexec/xdg-desktop-portal-wlr; do
    command -v "$tool" >/dev/null || { echo "session.sh: $tool is missing" >&2; exit 77; }
done

# sway refuses to run as root.
if [ "$(id -u)" -eq 0 ]; then
    id "$TestUser" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$TestUser"
    # A checkout under a private folder such as /root: let the test user pass through the
    # folders on the way to the build and to this script (passing only, not listing).
    for target in "$1" "$0"; do
        dir=$(dirname "$(readlink -f "$target")")
        while [ "$dir" != / ]; do
            if ! runuser -u "$TestUser" -- test -x "$dir"; then
                echo "session.sh: letting $TestUser pass through $dir" >&2
                chmod o+x "$dir"
            fi
            dir=$(dirname "$dir")
        done
    done
    if ! runuser -u "$TestUser" -- test -x "$1"; then
        echo "session.sh: the test user $TestUser cannot run $1; build where other users can read" >&2
        exit 1
    fi
    runtime=$(mktemp -d /tmp/huespotter-wl-XXXXXX)
    chown "$TestUser" "$runtime"
    chmod 700 "$runtime"
    status=0
    runuser -u "$TestUser" -- env XDG_RUNTIME_DIR="$runtime" HOME="/home/$TestUser" \
        PATH="$PATH" "$0" "$mode" "$@" || status=$?
    rm -rf "$runtime"
    exit "$status"
fi

: "${XDG_RUNTIME_DIR:?needs its own XDG_RUNTIME_DIR}"
work=$XDG_RUNTIME_DIR/session
mkdir -p "$work/bin" "$work/icons/empty/cursors" "$work/config"
pids=()
stop_all() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    done
}
trap stop_all EXIT

# Headless wlroots draws the pointer into the screen copy: a transparent cursor keeps it out.
python3 - "$work/empty.png" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"\0\0\0\0" * 24 for _ in range(24))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 24, 24, 8, 6, 0, 0, 0)) + \
      chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
EOF
echo "24 0 0 $work/empty.png" >"$work/empty.cfg"
for name in default left_ptr crosshair; do
    xcursorgen "$work/empty.cfg" "$work/icons/empty/cursors/$name"
done
export XCURSOR_PATH=$work/icons XCURSOR_THEME=empty XCURSOR_SIZE=24

# While the marker file exists the picker acts as if left with Escape: no region, status 1.
export HUESPOTTER_CANCEL_PICK=$work/cancel-pick HUESPOTTER_HOLD_PICK=$work/hold-pick
cat >"$work/bin/slurp" <<EOF
#!/bin/sh
[ -e "$HUESPOTTER_CANCEL_PICK" ] && exit 1
if [ -e "$HUESPOTTER_HOLD_PICK" ]; then
    echo \$\$ >"$HUESPOTTER_HOLD_PICK"
    exec sleep 600
fi
echo "10,10 1x1"
EOF
chmod +x "$work/bin/slurp"

cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution 1280x720 position 0,0 bg #336699 solid_color
default_border none
default_floating_border none
seat seat0 xcursor_theme empty 24
xwayland enable
exec $work/sway-env
EOF
# What sway gives the programs it starts.
cat >"$work/sway-env" <<EOF
#!/bin/sh
printf '%s\n%s\n' "\$DISPLAY" "\$SWAYSOCK" >"$work/sway.env.tmp" && mv "$work/sway.env.tmp" "$work/sway.env"
EOF
chmod +x "$work/sway-env"

WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
for ((i = 0; i < Wait * 10; i++)); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' | head -n1)
    [ -n "$socket" ] && break
    sleep 0.1
done
[ -n "$socket" ] || { echo "session.sh: sway did not start" >&2; cat "$work/sway.log" >&2; exit 1; }
timeout "$Wait" sh -c "until [ -s '$work/sway.env' ]; do sleep 0.1; done"
{ read -r HUESPOTTER_XWAYLAND_DISPLAY; read -r SWAYSOCK; } <"$work/sway.env"
export HUESPOTTER_XWAYLAND_DISPLAY SWAYSOCK
# A buffer integration that does not exist keeps Qt on shared memory: an EGL driver, loaded and
# unloaded, would leave leaks without a name for the leak checker.
export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=shm
unset DISPLAY

if [ "$mode" = nobus ]; then
    status=0
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus timeout 600 "$@" || status=$?
    exit "$status"
fi

# Inside the session bus: the portal's helpers, then the command. D-Bus-activated helpers
# would outlive the bus, so every one is started here and stopped by its pid.
inner() {
    local mode=$1 work=$2
    shift 2
    local pids=() status=0
    # Only the backends of this mode: the frontend would start any installed one on the bus,
    # and such a helper outlives the bus.
    export XDG_DESKTOP_PORTAL_DIR=$work/portals
    mkdir -p "$XDG_DESKTOP_PORTAL_DIR"
    case $mode in
    wlr) export XDG_CURRENT_DESKTOP=sway ;;
    kde) export XDG_CURRENT_DESKTOP=sway:KDE ;;
    none) export XDG_CURRENT_DESKTOP=none ;;
    unreachable) export XDG_CURRENT_DESKTOP=gone ;;
    esac
    # The frontend's Screenshot needs an Access backend too, which wlr lacks and kde has.
    case $mode in
    wlr | kde) cp /usr/share/xdg-desktop-portal/portals/{wlr,kde}.portal "$XDG_DESKTOP_PORTAL_DIR" ;;
    unreachable)
        cp /usr/share/xdg-desktop-portal/portals/kde.portal "$XDG_DESKTOP_PORTAL_DIR"
        printf '%s\n' '[portal]' 'DBusName=org.freedesktop.impl.portal.desktop.gone' \
            'Interfaces=org.freedesktop.impl.portal.Screenshot;' 'UseIn=gone' \
            >"$XDG_DESKTOP_PORTAL_DIR/gone.portal"
        ;;
    esac
    # Helpers that the bus starts on demand (the kde backend is Qt 5, without Wayland here).
    QT_QPA_PLATFORM=offscreen dbus-update-activation-environment QT_QPA_PLATFORM
    dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_RUNTIME_DIR \
        XCURSOR_PATH XCURSOR_THEME XCURSOR_SIZE
    if [ "$mode" = wlr ] || [ "$mode" = kde ]; then
        pipewire >"$work/pipewire.log" 2>&1 &
        pids+=($!)
        # xdpw ends at once without PipeWire, and then offers no Screenshot.
        timeout "$Wait" sh -c 'until [ -S "$XDG_RUNTIME_DIR/pipewire-0" ]; do sleep 0.1; done'
        PATH="$work/bin:$PATH" /usr/libexec/xdg-desktop-portal-wlr >"$work/xdpw.log" 2>&1 &
        pids+=($!)
    fi
    if [ "$mode" != none ]; then
        # The kde backend offers GlobalShortcuts only to a desktop named exactly KDE.
        local desktop=sway
        [ "$mode" = kde ] && desktop=KDE
        XDG_CURRENT_DESKTOP=$desktop QT_QPA_PLATFORM=offscreen \
            /usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde >"$work/xdpk.log" 2>&1 &
        pids+=($!)
    fi
    if [ "$mode" = kde ]; then
        QT_QPA_PLATFORM=offscreen kglobalaccel5 >"$work/kglobalaccel.log" 2>&1 &
        pids+=($!)
    fi
    # The frontend asks the backends once, when it starts.
    case $mode in wlr | kde) gdbus wait --session --timeout "$Wait" org.freedesktop.impl.portal.desktop.wlr ;; esac
    [ "$mode" != none ] && gdbus wait --session --timeout "$Wait" org.freedesktop.impl.portal.desktop.kde
    /usr/libexec/xdg-desktop-portal >"$work/xdp.log" 2>&1 &
    pids+=($!)
    gdbus wait --session --timeout "$Wait" org.freedesktop.portal.Desktop
    [ "$mode" = kde ] && gdbus wait --session --timeout "$Wait" org.kde.kglobalaccel
    "$@" || status=$?
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait
    if [ "$status" -ne 0 ]; then
        for log in "$work"/*.log; do echo "== $log"; tail -n 30 -- "$log"; done >&2
    fi
    return "$status"
}
export -f inner
export Wait
timeout 600 dbus-run-session -- bash -c 'inner "$@"' inner "$mode" "$work" "$@"
