#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The scripts' own behaviour, each case on real programs in a temporary folder:
#   failed-step  scripts/run.sh in a copy of the sources broken at configure time and at build
#                time shows the errors and names the failed step;
#   dpkg-lock    apt-get, as the scripts run it, waits for a package database another process
#                holds (a scratch one, not the system's);
#   deb-src      the deb-src entries written beside apt's sources in either format.
# usage: scripts_test.sh SOURCE_DIR failed-step|dpkg-lock|deb-src
set -euo pipefail
source_dir=$1 case=$2

work=$(mktemp -d)
holder=
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    printf 'FAIL: %s\n' "$@" >&2
    exit 1
}

# The sources without any build.
copy_sources() {
    mkdir -p "$1"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -c . | tar -x -C "$1"
}

check_failed_step() {
    local name break_it expected step copy output status
    while IFS='|' read -r name break_it expected step; do
        copy=$work/$name
        copy_sources "$copy"
        (cd "$copy" && eval "$break_it")
        status=0
        output=$("$copy/scripts/run.sh" 2>&1 </dev/null) || status=$?
        [ "$status" -ne 0 ] || fail "$name: run.sh succeeded"
        grep -qF -- "$expected" <<<"$output" || fail "$name: the error is not shown:" "$output"
        grep -qx "huespotter: $step failed (exit status [0-9]*)" <<<"$output" ||
            fail "$name: no line names the failed step:" "$output"
        rm -rf "$copy"
        echo "PASS: $name"
    done <<'CASES'
a configure error|echo 'message(FATAL_ERROR "the-configure-error")' >>CMakeLists.txt|the-configure-error|configuring the release build
a compile error|echo '#error the-compile-error' >>color/ColorModel.cpp|the-compile-error|building the release program
CASES
}

# Holds dpkg's locks of a scratch database as dpkg does (fcntl), for a few seconds.
hold_lock() {
    python3 - "$@" <<'PY'
import fcntl, os, sys, time
files = [open(path, "w") for path in sys.argv[1:-1]]
for f in files:
    fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[-1], "w").close()
time.sleep(3)
PY
}

check_dpkg_lock() {
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: apt-get needs root"; exit 77; }
    local admin=$work/dpkg cache=$work/cache output status=0
    mkdir -p "$admin/updates" "$admin/info" "$cache/archives/partial"
    touch "$admin/status"
    hold_lock "$admin/lock-frontend" "$admin/lock" "$work/held" &
    holder=$!
    while [ ! -e "$work/held" ]; do
        kill -0 "$holder" 2>/dev/null || fail "the lock holder did not start"
        sleep 0.1
    done
    # shellcheck source=/dev/null
    source "$source_dir/scripts/packages.sh"
    output=$(run_apt_get -o Dir::State::status="$admin/status" -o Dir::Cache="$cache" \
        install -y 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "apt-get did not wait for the lock (exit status $status):" "$output"
    echo "PASS: apt-get waits for the package database"
}

check_deb_src() {
    # shellcheck source=/dev/null
    source "$source_dir/scripts/packages.sh"
    # shellcheck source=/dev/null
    source "$source_dir/scripts/deb-src.sh"
    local name file content expected_sources expected_list apt status
    local debian_sources='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# the security updates
Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://example.org/off
Suites: bookworm
Components: main
Enabled: no'
    local debian_expected='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
    local sources_list='# deb cdrom:[Debian GNU/Linux 11]/ bullseye main
deb cdrom:[Debian GNU/Linux 11]/ bullseye main
deb [signed-by=/usr/share/keyrings/ubuntu-archive-keyring.gpg] http://archive.ubuntu.com/ubuntu jammy main restricted
deb http://security.ubuntu.com/ubuntu jammy-security main
	deb http://archive.ubuntu.com/ubuntu jammy-updates universe'
    local list_expected='deb-src [signed-by=/usr/share/keyrings/ubuntu-archive-keyring.gpg] http://archive.ubuntu.com/ubuntu jammy main restricted
deb-src http://security.ubuntu.com/ubuntu jammy-security main
deb-src http://archive.ubuntu.com/ubuntu jammy-updates universe'
    # name | file | its content | the .sources written | the .list written | exit status
    local cases=(
        "debian.sources (Debian 12)|sources.list.d/debian.sources|$debian_sources|$debian_expected||0"
        "a plain sources.list (Ubuntu 22.04, Debian 11)|sources.list|$sources_list||$list_expected|0"
        "ubuntu.sources (Ubuntu 24.04)|sources.list.d/ubuntu.sources|$debian_sources|$debian_expected||0"
        "no deb entry|sources.list|# deb http://deb.debian.org/debian bookworm main|||1"
    )
    local row
    for row in "${cases[@]}"; do
        IFS='|' read -r -d '' name file content expected_sources expected_list status <<<"$row" || true
        status=${status%$'\n'}
        apt=$work/apt
        rm -rf "$apt"
        mkdir -p "$apt/sources.list.d"
        printf '%s\n' "$content" >"$apt/$file"
        local actual=0
        write_deb_src_entries "$apt" 2>/dev/null || actual=$?
        [ "$actual" -eq "$status" ] || fail "$name: exit status $actual, not $status"
        compare_written "$name" "$apt/sources.list.d/huespotter-deb-src.sources" "$expected_sources"
        compare_written "$name" "$apt/sources.list.d/huespotter-deb-src.list" "$expected_list"
        echo "PASS: $name"
    done
}

# The file holds the expected text, or is not there when none is expected.
compare_written() {
    local name=$1 file=$2 expected=$3
    if [ -z "$expected" ]; then
        [ ! -e "$file" ] || fail "$name: $(basename "$file") is written:" "$(cat "$file")"
    else
        [ "$(cat "$file" 2>/dev/null)" = "$expected" ] ||
            fail "$name: $(basename "$file") holds:" "$(cat "$file" 2>/dev/null)"
    fi
}

"check_${case//-/_}"
