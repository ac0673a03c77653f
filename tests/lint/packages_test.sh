#!/bin/sh
# packaging/packages is the one home of what each check needs from Debian:
# README's two install lines, which a newcomer pastes, must ask for the
# release row's packages, and then the release and tests rows' together.
# A test whose tool is missing skips, so a package left out of README would
# pass unseen on a fresh machine.
# usage: tests/lint/packages_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
row() { awk -v row="$1" '$1 == row { $1 = ""; print substr($0, 2) }' packaging/packages; }
readme=$(sed -n 's/^sudo apt-get update && sudo apt-get install //p' README.md)
check "README.md: the build's packages, as the release row" "$(row release)" "$(echo "$readme" | sed -n 1p)"
check "README.md: the tests' packages, as the release and tests rows" "$(row release) $(row tests)" \
	"$(echo "$readme" | sed -n 2p)"
report
