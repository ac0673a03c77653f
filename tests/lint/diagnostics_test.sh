#!/bin/sh
# The man page quotes nsnow's messages, and src/ says them: each message the
# manual gives, a display line "NAME: text" (NAME is nsnow, or the shell
# builtin that reports it), must be one that a string in src/ can print,
# where %s and %d stand for any word. The manual is the one a build made
# of man/nsnow.1, with the shells' ranges in it.
# usage: tests/lint/diagnostics_test.sh MANUAL
set -u
manual=$(cd "$(dirname "${1:?usage: diagnostics_test.sh MANUAL}")" && pwd)/$(basename "$1")
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each string in src/, outside comments, whole where the source splits it
# across lines, as a pattern for a whole message: less any "nsnow: " and
# newline, which report_failure and the builtins' shells add.
find src -name '*.[ch]' -o -name '*.cpp' | sort | xargs cat | tr '\n\t' '  ' |
	sed -e 's|/\*[^*]*\*\+\([^/*][^*]*\*\+\)*/||g' -e 's|// [^"]*$||' -e 's/" *"//g' |
	grep -o '"[^"]*"' | sed -e 's/^"//' -e 's/"$//' -e 's/^nsnow: //' -e 's/\\n$//' |
	grep ' ' | sort -u |
	sed -e 's/[][\.*^$+?(){}|]/\\&/g' -e 's/%[a-z]*[sd]/.+/g' -e 's/^/^/' -e 's/$/$/' >"$work/messages"
check "src/ has messages to compare with" yes "$([ -s "$work/messages" ] && echo yes)"

# The manual's quotations: display lines of a name, a colon and the text.
grep -n '^\.Dl [a-z][a-z]*: ' "$manual" | sed 's/\\&//g' >"$work/quoted"
check "$1 quotes messages" yes "$([ -s "$work/quoted" ] && echo yes)"
while IFS= read -r quoted; do
	line=${quoted%%:*}
	text=$(printf '%s\n' "${quoted#*:.Dl }" | sed 's/^[a-z]*: //')
	if printf '%s\n' "$text" | grep -Eqf "$work/messages"; then
		found=yes
	else
		found="no string in src/ says it"
	fi
	check "$1:$line: $text" yes "$found"
done <"$work/quoted"
report
