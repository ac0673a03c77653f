#!/bin/sh
# lintian over each Debian package in DIST_DIR: it must run, and find
# nothing to warn of.
# usage: tests/release/lintian_test.sh DIST_DIR
set -u
cd "${1:?usage: lintian_test.sh DIST_DIR}" || exit 1
set -- ./*.deb
[ -f "$1" ] || { echo "no Debian package in $PWD" >&2; exit 1; }
log=$(lintian "$@" 2>&1)
status=$?
printf '%s\n' "$log"
[ "$status" -eq 0 ] && ! printf '%s\n' "$log" | grep -qE '^[EW]: '
