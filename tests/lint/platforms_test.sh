#!/bin/sh
# packaging/platforms is the one home of the platforms a release is built
# for: each row must have its workflow preset and what it fetches, and
# README and the man page must say what a user of it needs: its archive,
# how it is built, and what the clock is on its system. The other way too:
# the archives, presets and systems that the docs name, and the archive
# kinds and linked libraries that the release scripts handle, must be rows'
# (a preset, one of CMakePresets.json's), so that a platform taken out
# leaves no word of it behind. Each failure names the file to change.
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

column() { echo "$rows" | awk -v n="$1" 'NF { print $n }'; }
unknown() { # the words on stdin that are not lines of $1
	while read -r word; do
		echo "$1" | grep -qxF -- "$word" || echo "$word"
	done | sort -u | tr '\n' ' ' | sed 's/ $//'
}
archives=$(echo "$rows" | awk 'NF { print $1 "." $3 }')
presets=$(sed -n 's/.*"name": "\([^"]*\)".*/\1/p' CMakePresets.json)
check "README.md names only rows' archives" "" \
	"$(grep -o -- '-[a-z0-9_]*-[a-z0-9_]*\.\(tar\.gz\|zip\)' README.md | sed 's/^-//' | unknown "$archives")"
for doc in README.md tests/README.md; do
	check "$doc names only presets of CMakePresets.json" "" \
		"$(grep -o -- '--preset [a-z0-9-]*' "$doc" | sed 's/^--preset //' | unknown "$presets")"
done
check "man/nsnow.1 says what the clock is only on rows' systems" "" \
	"$(sed -n 's/^On \([A-Za-z]*\) \(the clock is\|it is\).*/\1/p' man/nsnow.1 | tr 'A-Z' 'a-z' |
		unknown "$(column 1 | sed 's/-.*//')")"
for script in tools/dist tests/release/dist_test.sh; do
	check "$script makes or checks only rows' archive kinds" "" \
		"$(sed -n 's/^	\([a-z.]*\)) \(pack\|check\)_.*/\1/p' "$script" | unknown "$(column 3)")"
done
check "tools/dist has notices only of rows' linked libraries" "" \
	"$(sed -n '/^notice()/,/^}/s/^	\([a-z0-9-]*\)) echo .*/\1/p' tools/dist | unknown "$(column 5)")"
report
