# SPDX-License-Identifier: MIT
# Sourced by the window's figures, with the program and window_bench as the script's arguments:
# a private X server, and a private home in which English was chosen before, so that no other
# client and no question at the start spoil the figures. Sets runtime and xvfb, and ends the
# process in pid and the server when the script ends.
binary=${1:-build/bench/bin/huespotter}
window_bench=${2:-build/bench/bin/window_bench}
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
pid=
trap 'stop "$pid"; kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

# Time on a CPU of every thread of a process, in nanoseconds, as the scheduler counts it.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum + 0 }'; }

# The peer colour pickers that the figures are set beside, those of them installed.
PEERS=()
for peer in gpick kcolorchooser; do
    command -v "$peer" >/dev/null && PEERS+=("$peer")
done

# Ends a process and waits until it is gone, so that the next figure has the machine to itself.
stop() {
    kill "$1" 2>/dev/null || return 0
    while kill -0 "$1" 2>/dev/null; do sleep 0.05; done
}

# The median of the figures in the arguments, separated by blanks.
median() { echo "$*" | tr -s ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# "PEER FIGURE UNIT: RATIOx", the program's figure (the fourth argument) as a multiple of the
# peer's; a peer that spent nothing has no ratio.
beside() {
    if [ "$(echo "$2 > 0" | bc -l)" = 1 ]; then
        printf '%s %s %s: %.2fx' "$1" "$2" "$3" "$(echo "$4 / $2" | bc -l)"
    else
        printf '%s %s %s: no ratio' "$1" "$2" "$3"
    fi
}
