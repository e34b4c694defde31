#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Unpacks the GIMP palettes of Debian's inkscape package into DIR (build/dev/inkscape-palettes by
# default) for the palette tests, without installing Inkscape and its GTK stack: the package is
# downloaded (apt-get download needs no root) and only its palettes folder is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
report_failed_steps

target=${1:-build/dev/inkscape-palettes}
[ -n "$(find "$target" -name '*.gpl' -print -quit 2>/dev/null)" ] && exit 0

# Beside the target, so that the palettes move into place by one rename.
mkdir -p "$(dirname "$target")"
work=$(mktemp -d "$(dirname "$target")/.inkscape.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A machine whose package lists were never fetched knows no inkscape to download yet.
(cd "$work" && { apt-get download -qq inkscape 2>/dev/null ||
                 { run_apt_get update -qq && apt-get download -qq inkscape; }; })
dpkg-deb -x "$work"/inkscape_*.deb "$work/root"
# Moved into place whole, so that an interrupted run leaves no folder with part of the palettes.
rm -rf "$target"
mv "$work/root/usr/share/inkscape/palettes" "$target"
