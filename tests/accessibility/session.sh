#!/bin/sh
# SPDX-License-Identifier: MIT
# The screen-reader test on an X server and a session bus of its own, as a desktop session
# with the accessibility bus gives them. Arguments: the program, the catalogue, the language.
set -eu
here=$(dirname "$0")
exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" \
    dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" "$@"
