# SPDX-License-Identifier: MIT
# Sourced by the window's figures, with the program and window_bench as the script's arguments:
# a private X server, and a private home in which English was chosen before, so that no other
# client and no question at the start spoil the figures. Sets runtime and xvfb, and ends the
# process in pid and the server when the script ends. The runtime folder is in memory, as a
# login session's is (where the disk's is, a lock file there waits for the disk at every start);
# the home is on the disk.
binary=${1:-build/bench/bin/huespotter}
window_bench=${2:-build/bench/bin/window_bench}
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
read -r -u "$display_fd" display_number
home=$(mktemp -d)
export DISPLAY=":$display_number" XDG_RUNTIME_DIR=$runtime XDG_SESSION_TYPE=x11 HOME=$home
export XDG_CONFIG_HOME=$HOME/.config
unset WAYLAND_DISPLAY
mkdir -p "$XDG_CONFIG_HOME/Huespotter"
printf '[Main]\nLanguage=English\n' >"$XDG_CONFIG_HOME/Huespotter/Huespotter.cfg"
pid=
trap 'stop "$pid"; kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime" "$home"' EXIT

# Time on a CPU of every thread of a process, in nanoseconds, as the scheduler counts it.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum + 0 }'; }

# A chequered root window, so that the colour and the magnifier change as the pointer moves; the
# bitmap goes into the folder given.
chequer_root() {
    printf '#define c_width 8\n#define c_height 8\nstatic unsigned char c_bits[] = {\n   %s};\n' \
        '0x0f, 0x0f, 0x0f, 0x0f, 0xf0, 0xf0, 0xf0, 0xf0' >"$1/chequer.xbm"
    xsetroot -bitmap "$1/chequer.xbm" -fg '#1E90FF' -bg '#FFA500'
}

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

# Prints the stages of a callgrind profile with their instructions and their share of the whole:
# callgrind_stages PROFILE TITLE UNITS "NAME|FUNCTION"..., where a stage is the function's
# inclusive count, found by the start of its name ("*": what runs before main), and UNITS the
# number of ticks (or 1) that the whole is shared by.
callgrind_stages() {
    local profile=$1 title=$2 units=$3
    shift 3
    callgrind_annotate --inclusive=yes --threshold=100 "$profile" 2>/dev/null |
        awk -v spec="$(printf '%s\n' "$@")" -v title="$title" -v units="$units" '
    BEGIN { n = split(spec, lines, "\n") }
    /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
    / \?\?\?:main / { gsub(",", "", $1); main = $1 }
    {
        count = $1; gsub(",", "", count)
        for (i = 1; i <= n; i++) {
            split(lines[i], part, "|")
            if (part[2] != "*" && !(i in seen) && index($0, ":" part[2]) > 0) seen[i] = count
        }
    }
    END {
        printf "%s: %.1f million", title, total / 1e6
        if (units > 1) printf ", %.0f thousand a tick", total / units / 1e3
        printf "\n"
        for (i = 1; i <= n; i++) {
            split(lines[i], part, "|")
            value = part[2] == "*" ? total - main : seen[i] + 0
            printf "  %-50s %7.2f M  %5.1f %%\n", part[1], value / 1e6, 100 * value / total
        }
    }'
}
