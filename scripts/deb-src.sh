# SPDX-License-Identifier: MIT
# Sourced by scripts/windows.sh after scripts/packages.sh: deb-src entries beside the distribution's deb entries, for
# apt-get source. Debian 12 keeps them in sources.list.d/debian.sources (deb822; Ubuntu 24.04
# in ubuntu.sources), older Debian and Ubuntu in a plain sources.list (one line an entry).

# The deb-src twins of the deb822 stanzas on standard input that name the type deb (and are not
# disabled), comments left out.
deb822_deb_src() {
    awk '
        function flush(   i) {
            if (binary && !disabled) {
                if (written++) print ""
                for (i = 1; i <= n; i++) print lines[i]
            }
            n = 0; binary = 0; disabled = 0
        }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        tolower($1) == "types:" {
            for (i = 2; i <= NF; i++) if ($i == "deb") binary = 1
            lines[++n] = "Types: deb-src"
            next
        }
        tolower($1) == "enabled:" && tolower($2) == "no" { disabled = 1 }
        { lines[++n] = $0 }
        END { flush() }'
}

# The deb-src twins of the one-line deb entries on standard input (not those of a CD).
one_line_deb_src() {
    sed -n '/^[[:space:]]*deb[[:space:]].*cdrom:/d; s/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p'
}

# Writes the deb-src entries for apt's configuration under APT_DIR (/etc/apt) into
# APT_DIR/sources.list.d/huespotter-deb-src.sources and .list, as root (through sudo
# otherwise). Fails, writing nothing, when it finds no deb entry.
write_deb_src_entries() {
    local apt=$1 deb822 one_line file
    deb822=$(for file in "$apt"/sources.list.d/{debian,ubuntu}.sources; do
                 [ -f "$file" ] && deb822_deb_src <"$file"
             done)
    one_line=$([ -f "$apt/sources.list" ] && one_line_deb_src <"$apt/sources.list")
    if [ -z "$deb822$one_line" ]; then
        echo "huespotter: no deb entry in $apt/sources.list, $apt/sources.list.d/debian.sources or ubuntu.sources to add a deb-src entry beside" >&2
        return 1
    fi
    [ -z "$deb822" ] || write_as_root "$apt/sources.list.d/huespotter-deb-src.sources" <<<"$deb822"
    [ -z "$one_line" ] || write_as_root "$apt/sources.list.d/huespotter-deb-src.list" <<<"$one_line"
}

# Standard input into the file, as root.
write_as_root() {
    as_root tee "$1" >/dev/null
}
