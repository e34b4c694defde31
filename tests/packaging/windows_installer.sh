#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine (run through scripts/windows-test.sh --run): a silent install
# puts the program into the user's local programs folder with its Start-menu entry and its
# uninstaller listed, the installed program starts, and a silent uninstall removes every file
# the installer put there. Arguments: the installer, the portable zip.
set -euo pipefail
setup=$1
zip=$2

fail() {
    echo "windows installer: $*" >&2
    exit 1
}

# A Windows path as Linux sees it inside the prefix.
unix_path() {
    winepath -u "$1" 2>/dev/null
}

windows_variable() {
    wine cmd.exe /c echo "%$1%" 2>/dev/null | tr -d '\r'
}

# Waits up to a minute for a condition; Wine's uninstaller runs on after its starter has ended.
wait_for() {
    local tries=600
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

installed_gone() {
    [ ! -e "$target" ]
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Huespotter'
target=$(unix_path "$(windows_variable LOCALAPPDATA)\\Programs\\Huespotter")
shortcut=$(unix_path "$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Huespotter.lnk")
[ ! -e "$target" ] || fail "$target is there before the installation"

wine "$setup" /S 2>/dev/null
mapfile -t expected < <(unzip -Z1 "$zip" | sed -n 's|^Huespotter/\(.*[^/]\)$|\1|p' | grep -vx huespotter.ini | sort)
mapfile -t installed < <(cd "$target" && find . -type f -printf '%P\n' | grep -vx Uninstall.exe | sort)
[ "${installed[*]}" = "${expected[*]}" ] ||
    fail "installed files differ from the program folder: ${installed[*]}"
[ -f "$target/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "the uninstaller is not listed"

version=$(basename "$zip" | sed 's/^huespotter-\(.*\)-win64\.zip$/\1/')
[ "$(wine "$target/huespotter.exe" --version 2>/dev/null | tr -d '\r')" = "huespotter $version" ] ||
    fail "the installed program does not run"
wine "$target/huespotter.exe" >/dev/null 2>&1 &
xdotool search --sync --onlyvisible --name '^Huespotter $' >/dev/null || fail "no window"
kill %1 2>/dev/null || true
wine taskkill /f /im huespotter.exe >/dev/null 2>&1 || true

wine "$target/Uninstall.exe" /S 2>/dev/null
wait_for installed_gone || fail "files left after the uninstallation: $(find "$target" -type f)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller is still listed"
echo "windows installer: installs, starts and uninstalls cleanly"
