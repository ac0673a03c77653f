#!/bin/sh
# packaging/platforms is the one home of the platforms a release is built
# for: each row must have its workflow preset and what it fetches, and
# README and the man page must say what a user of it needs: its archive,
# how it is built, and what the clock is on its system. Each failure names
# the file to change.
# usage: tests/lint/platforms_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1

workflows=$(cmake --workflow --list-presets | sed -n 's/^  *"\([^"]*\)".*/\1/p')
rows=$(grep -v '^#' packaging/platforms)
while read -r name preset archive _ _ fetch _; do
	[ -n "$name" ] || continue
	check "$name: CMakePresets.json has its workflow preset $preset" yes \
		"$(echo "$workflows" | grep -qx "$preset" && echo yes)"
	for what in $(echo "$fetch" | tr , ' ' | sed 's/^-$//'); do
		check "$name: tools/fetch fetches its $what" yes \
			"$(tools/fetch --where "$what" >/dev/null 2>&1 && echo yes)"
	done
	check "$name: README.md names its archive, -$name.$archive" yes \
		"$(grep -q -- "-$name\.$archive" README.md && echo yes)"
	check "$name: README.md says how to build it, --preset $preset" yes \
		"$(grep -q -- "--preset $preset\b" README.md && echo yes)"
	# The system, as the row's name begins: "On Linux", "On macOS".
	check "$name: man/nsnow.1 says what the clock is on ${name%%-*}" yes \
		"$(grep -qi "^On ${name%%-*}\b" man/nsnow.1 && echo yes)"
done <<EOF
$rows
EOF
report
