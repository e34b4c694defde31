#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer under Wine (run through scripts/windows-test.sh --run): a silent install
# puts the program into the user's local programs folder with its licences, its Start-menu entry
# (starting it in that folder) and its uninstaller listed, the installed program starts and asks
# for no elevation, uninstalling while it runs removes nothing, and a silent uninstall after it
# has ended removes every file the installer put there. Arguments: the installer, the portable
# zip.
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

# The UTF-16 strings of a Windows file (a shortcut's paths), each after the character that
# holds its length.
wide_strings() {
    strings -el "$1"
}

# True when one of a shortcut's paths is the folder (the folder it starts the program in).
shortcut_names_folder() {
    wide_strings "$1" | FOLDER=$2 awk '
        { n = length(ENVIRON["FOLDER"]) }
        tolower(substr($0, length($0) - n + 1)) == tolower(ENVIRON["FOLDER"]) { found = 1 }
        END { exit !found }'
}

# The licences of the program, of Qt (with where its source is) and of the MinGW runtime.
check_licences() {
    local folder=$1 file qt_version
    for file in Huespotter LGPL-3.0 GPL-3.0 Qt Qt-copyright GCC-runtime MinGW-w64; do
        [ -s "$folder/licenses/$file.txt" ] || fail "no licenses/$file.txt in $folder"
    done
    grep -q 'MIT License' "$folder/licenses/Huespotter.txt" || fail "the program's licence is not MIT"
    grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$folder/licenses/LGPL-3.0.txt" || fail "no LGPL text"
    qt_version=$(sed -n 's/^ *apt-get source qt6-base=//p' "$folder/licenses/Qt.txt")
    [[ $qt_version == 6.4.2+dfsg-* ]] || fail "Qt.txt names no source package version of Qt"
    grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/GCC-runtime.txt" ||
        fail "the GCC runtime's licence lacks its exception"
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

check_licences "$target"
install_folder=$(windows_variable LOCALAPPDATA)\\Programs\\Huespotter
shortcut_names_folder "$shortcut" "$install_folder" ||
    fail "the Start-menu entry does not start the program in $install_folder: $(wide_strings "$shortcut")"
manifest=$(wrestool -x --raw --type=24 "$target/huespotter.exe")
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" ||
    fail "the program's manifest does not ask to run as the user who starts it"

version=$(basename "$zip" | sed 's/^huespotter-\(.*\)-win64\.zip$/\1/')
[ "$(wine "$target/huespotter.exe" --version 2>/dev/null | tr -d '\r')" = "huespotter $version" ] ||
    fail "the installed program does not run"
wine "$target/huespotter.exe" >/dev/null 2>&1 &
xdotool search --sync --onlyvisible --name '^Huespotter $' >/dev/null || fail "no window"

# Uninstalling in place (so that its exit status is the uninstaller's) while the program runs.
status=0
wine "$target/Uninstall.exe" /S "_?=$install_folder" 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "uninstalling while the program runs exits with $status, not 2"
mapfile -t kept < <(cd "$target" && find . -type f -printf '%P\n' | grep -vx Uninstall.exe | sort)
[ "${kept[*]}" = "${installed[*]}" ] && [ -f "$target/Uninstall.exe" ] ||
    fail "uninstalling while the program runs removed files: ${kept[*]}"
[ -f "$shortcut" ] || fail "uninstalling while the program runs removed the Start-menu entry"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "uninstalling while the program runs removed its listing"
kill %1 2>/dev/null || true
wine taskkill /f /im huespotter.exe >/dev/null 2>&1 || true

wine "$target/Uninstall.exe" /S 2>/dev/null
wait_for installed_gone || fail "files left after the uninstallation: $(find "$target" -type f)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller is still listed"
echo "windows installer: installs, starts and uninstalls cleanly"
