#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program (scripts/windows.sh) and runs its test suites under Wine on a
# private virtual X server, through one Wine server kept alive for the whole run. Arguments go
# to ctest; "--run COMMAND..." runs the command there instead (the benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all
# No offer to download Wine's Mono and Gecko: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ -z "${HUESPOTTER_WINE_DISPLAY:-}" ]; then
    scripts/windows.sh >&2
    HUESPOTTER_WINE_DISPLAY=1 exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@"
fi

# A prefix of its own, made once: Wine's fonts, as Windows has its own, and drive E: as a
# removable drive (its folder under build/windows/), for the portable settings file.
prepare_prefix() {
    [ -f "$WINEPREFIX/huespotter-ready" ] && return 0
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    mkdir -p build/windows/removable
    ln -sfn "$PWD/build/windows/removable" "$WINEPREFIX/dosdevices/e:"
    wine reg add 'HKLM\Software\Wine\Drives' /v e: /d floppy /f >/dev/null 2>&1
    # The registry reaches the disk when the server ends by itself.
    wineserver -w
    touch "$WINEPREFIX/huespotter-ready"
}

prepare_prefix
# One server for every test, started on this display; the first program starts Wine's
# background services, which must not inherit ctest's output pipe.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k' EXIT
wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
if [ "${1:-}" = --run ]; then
    shift
    "$@"
else
    ctest --preset windows -j4 "$@"
fi
