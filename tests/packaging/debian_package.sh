#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package (run by scripts/test.sh) as Debian's tools see it, then installed into a
# scratch root, so that whatever Huespotter package the system has stays as it is: lintian
# clean at warning level; the program hardened as Debian's build flags do it; the changelog and
# the machine-readable copyright; the palette types of the desktop entry known to the MIME
# database; the dependencies resolvable; the installed program runs; removing it leaves none of
# its files. usage: debian_package.sh PACKAGE
set -euo pipefail
package=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
contents=$work/contents
dpkg-deb -x "$package" "$contents"
program=$contents/usr/bin/huespotter
docs=$contents/usr/share/doc/huespotter

fail() {
    printf 'debian package: %s\n' "$@" >&2
    exit 1
}

check_lintian() {
    local report
    report=$(lintian --fail-on warning --display-level '>=warning' "$package" 2>&1) ||
        fail "lintian reports:" "$report"
}

# Fortified functions, stack protector and format checks, relro, bind now, PIE.
check_hardening() {
    local dynamic symbols
    dynamic=$(readelf -dW "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is linked without BIND_NOW"
    grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "the program is not position-independent"
    [[ $(readelf -lW "$program") == *GNU_RELRO* ]] ||
        fail "the program has no read-only relocations"
    grep -q ' __[a-z]*printf_chk@' <<<"$symbols" || fail "the program calls no fortified function"
    grep -q ' __stack_chk_fail@' <<<"$symbols" ||
        fail "the program has no stack protector"
}

check_changelog() {
    local version
    version=$(zcat "$docs/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)
    [ "$version" = "$(dpkg-deb -f "$package" Version)" ] ||
        fail "the changelog's newest entry is $version, the package $(dpkg-deb -f "$package" Version)"
}

check_copyright() {
    [ "$(head -n1 "$docs/copyright")" = \
        'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
        fail "the copyright file is not in the machine-readable format"
    grep -qx 'License: Expat' "$docs/copyright" || fail "the copyright file gives no MIT licence"
}

# Every type of MimeType= is one the MIME database knows, with the package's additions; a file
# of each, by its name and by its content, is of that type.
check_mime_types() {
    local mime=$work/mime entry types
    entry=$(ls "$contents"/usr/share/applications/*.desktop)
    mkdir -p "$mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$contents"/usr/share/mime/packages/*.xml \
        "$mime/packages/"
    local report
    report=$(update-mime-database "$mime" 2>&1) ||
        fail "the package's MIME types do not build a database:" "$report"
    printf 'GIMP Palette\nName: Test\n#\n255 128 0\tOrange\n' >"$work/palette.gpl"
    cp "$work/palette.gpl" "$work/palette-renamed"
    printf 'ASEF\0\1\0\0\0\0\0\0' >"$work/swatches.ase"
    cp "$work/swatches.ase" "$work/swatches-renamed"
    types=$(sed -n 's/^MimeType=//p' "$entry")
    local file expected
    for file in palette.gpl:application/x-gimp-palette palette-renamed:application/x-gimp-palette \
        swatches.ase:application/x-adobe-swatch-exchange \
        swatches-renamed:application/x-adobe-swatch-exchange; do
        expected=${file#*:}
        [[ ";$types" == *";$expected;"* ]] || fail "the desktop entry does not offer $expected"
        [ "$(file_type "$work/${file%%:*}")" = "$expected" ] ||
            fail "${file%%:*} is $(file_type "$work/${file%%:*}"), not $expected"
    done
}

# A file's MIME type, from the scratch database only.
file_type() {
    XDG_DATA_HOME=$work/nowhere XDG_DATA_DIRS=$work gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}

# Into a scratch root: dpkg's own database there holds only this package, so its dependencies
# (checked against the system's by apt's simulation) are not installed there; the program runs
# with the system's libraries.
check_installation() {
    local root=$work/root log=$work/dpkg.log files file system_before
    system_before=$(system_package)
    apt-get install --simulate "$package" >"$log" 2>&1 ||
        fail "the package's dependencies cannot be installed:" "$(cat "$log")"
    mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers}
    touch "$root"/var/lib/dpkg/{status,available}
    dpkg --root="$root" --log=/dev/null --force-depends -i "$package" >"$log" 2>&1 ||
        fail "dpkg could not install the package:" "$(cat "$log")"
    mapfile -t files < <(dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./\(.*[^/]\)$|\1|p')
    for file in "${files[@]}"; do
        [ -e "$root/$file" ] || fail "/$file is not installed"
    done
    [ "$("$root/usr/bin/huespotter" --version)" = "huespotter $(dpkg-deb -f "$package" Version | sed 's/-[^-]*$//')" ] ||
        fail "the installed program does not run"
    dpkg --root="$root" --log=/dev/null -r huespotter >"$log" 2>&1 ||
        fail "dpkg could not remove the package:" "$(cat "$log")"
    for file in "${files[@]}"; do
        [ ! -e "$root/$file" ] || fail "/$file is still there after removing the package"
    done
    [ "$(system_package)" = "$system_before" ] ||
        fail "the system's Huespotter package changed: $system_before, now $(system_package)"
}

# The system's own Huespotter package: its state and version, or nothing.
system_package() {
    dpkg-query -W -f='${Status} ${Version}' huespotter 2>/dev/null || true
}

for check in lintian hardening changelog copyright mime_types installation; do
    "check_$check"
    echo "debian package: $check passes"
done
