#!/bin/sh
# tools/dist in a clone that belongs to another user, run as root: what a
# container's root sees of GitHub's checkout. git refuses such a folder, and
# tools/dist must stop at its first git command with git's reason, before it
# builds anything, rather than pass a check whose command failed.
# usage: tests/release/dist_ownership_test.sh   (as root, from anywhere in a clone)
set -u
. "$(dirname "$0")/../check.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: needs root, to give a clone to another user"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$(cd "$(dirname "$0")/../.." && pwd)" "$work/clone" || exit 1
chown -R 65534:65534 "$work/clone"
# A HOME of its own: no global git configuration that trusts every folder.
(cd "$work/clone" && HOME=$work tools/dist --no-tests) >"$work/out" 2>&1
status=$?
check "fails" 1 "$([ "$status" -ne 0 ] && echo 1 || echo 0)"
# Once: the clean-tree check, the first to ask git, is where it stops.
check "stops at the first git command, with git's reason" 1 "$(grep -c 'detected dubious ownership' "$work/out")"
check "before building" "" "$(ls -d "$work/clone/build" "$work/clone/dist" 2>/dev/null)"
report
