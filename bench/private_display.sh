# SPDX-License-Identifier: MIT
# Sourced by the window's figures: a private X server, and a private home in which English was
# chosen before, so that no other client and no question at the start spoil the figures. Sets
# runtime and xvfb; the caller removes them.
runtime=$(mktemp -d)
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
read -r -u "$display_fd" display_number
export DISPLAY=":$display_number" XDG_RUNTIME_DIR=$runtime XDG_SESSION_TYPE=x11 HOME=$runtime/home
export XDG_CONFIG_HOME=$HOME/.config
unset WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME/Huespotter"
printf '[Main]\nLanguage=English\n' >"$XDG_CONFIG_HOME/Huespotter/Huespotter.cfg"

# Time on a CPU of every thread of a process, in nanoseconds, as the scheduler counts it.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum + 0 }'; }
