#!/bin/sh
# Each row of the shell table that src/shell/bash.c names, beside an internal
# of bash it relies on, is a row of tests/shell/shell_test.sh: a row renamed
# or removed would leave that internal unchecked.
# usage: tests/lint/internals_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
# The rows' names, with the table's '"'"' quoting of a ' undone.
rows=$(sed "s/'\"'\"'/@/g" tests/shell/shell_test.sh |
	sed -n "s/^t \(bash\|both\) '\([^']*\)'.*/\2/p" | tr @ "'")
named=$(sed -n '/What of bash.s internals/,/\*\//p' src/shell/bash.c | sed 's/^ *\* *//' |
	tr '\n' ' ' | grep -o '"[^"]*"' | tr -d '"')
check "bash.c names rows" yes "$([ -n "$named" ] && echo yes)"
while IFS= read -r row; do
	check "bash.c's row \"$row\"" yes "$(printf '%s\n' "$rows" | grep -qxF -- "$row" && echo yes)"
done <<ROWS
$named
ROWS
report
