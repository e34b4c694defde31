#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program (scripts/windows.sh), its installer (NSIS) and a portable zip, and
# prints their paths. Everything else goes to standard error, so that callers can take the paths
# from standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=build/windows/Huespotter
work=build/windows/installer

# NSIS lines for every file of the folder: File lines to install them, Delete lines and RMDir
# lines (deepest folder first) to remove exactly them.
write_file_lists() {
    local file dir
    : >"$work/files.nsh"
    : >"$work/remove.nsh"
    while IFS= read -r dir; do
        echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\"" >>"$work/files.nsh"
        while IFS= read -r file; do
            echo "File \"$PWD/$folder/${dir:+$dir/}$file\"" >>"$work/files.nsh"
            echo "Delete \"\$INSTDIR\\${dir:+${dir//\//\\}\\}$file\"" >>"$work/remove.nsh"
        done < <(find "$folder/$dir" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | sort)
    done < <(cd "$folder" && find . -type d -printf '%P\n' | sort)
    while IFS= read -r dir; do
        echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$work/remove.nsh"
    done < <(cd "$folder" && find . -mindepth 1 -type d -printf '%P\n' | sort -r)
}

{
    scripts/windows.sh
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
    setup=build/windows/huespotter-$version-setup.exe
    zip=build/windows/huespotter-$version-win64.zip
    rm -rf "$work" "$setup" "$zip"
    mkdir -p "$work"
    write_file_lists
    makensis -V2 -DVERSION="$version" -DFILES="$PWD/$work/files.nsh" \
        -DREMOVE="$PWD/$work/remove.nsh" -DLICENSE="$PWD/LICENSE" \
        -DICON="$PWD/build/windows/data/huespotter.ico" -DPUBLISHER="Huespotter developers" \
        -DSIZE_KB="$(du -sk "$folder" | cut -f1)" -DOUTPUT="$PWD/$setup" data/huespotter.nsi
    # Portable: an empty huespotter.ini beside the program keeps the settings there too.
    mkdir -p "$work/portable"
    cp -r "$folder" "$work/portable/"
    : >"$work/portable/Huespotter/huespotter.ini"
    (cd "$work/portable" && zip -qr -X "$PWD/../../huespotter-$version-win64.zip" Huespotter)
} >&2
echo "$setup"
echo "$zip"
