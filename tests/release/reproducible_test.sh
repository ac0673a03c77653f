#!/bin/sh
# A release repeats: a second clone of the commit, in another folder and a
# little later, must write the same bytes as DIST_DIR holds. It only builds:
# the tests ran on the first.
# usage: tests/release/reproducible_test.sh DIST_DIR
set -eu
dist=$(cd "${1:?usage: reproducible_test.sh DIST_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$(cd "$(dirname "$0")/../.." && pwd)" "$work/clone"
(cd "$work/clone" && tools/dist --no-tests >/dev/null)
cmp "$dist/SHA256SUMS" "$work/clone/dist/SHA256SUMS"
