#!/bin/sh
# packaging/shells is the one home of the shells and releases nsnow supports,
# which the build, the package and the workflow's matrices read: README and
# the man page must say the ranges it gives.
# usage: tests/lint/shells_table_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1

table() { grep -v '^#' packaging/shells; }
# Each "SHELL X to Y" a text says, one a line, whatever its line breaks.
ranges() { # shell, files
	shell=$1
	shift
	cat "$@" | tr '\n' ' ' | tr -s ' ' | grep -o "$shell [0-9.]* to [0-9.]*[0-9]" | sort -u
}

bash_range=$(table | awk '$1 == "bash" { print "bash " $2 " to " $3 }')
zsh_range=$(table | awk '$1 == "zsh" { print "zsh " $2 " to " $NF }')
check "the bash range in README and the man page" "$bash_range" "$(ranges bash README.md man/nsnow.1)"
check "the zsh range in README and the man page" "$zsh_range" "$(ranges zsh README.md man/nsnow.1)"
report
