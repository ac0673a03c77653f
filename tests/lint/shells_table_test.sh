#!/bin/sh
# packaging/shells is the one home of the shells and releases nsnow supports:
# the GitHub workflow's matrices, README and the man page must say what it
# says. The build reads it itself.
# usage: tests/lint/shells_table_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1

table() { grep -v '^#' packaging/shells; }
# The images of a job's matrix in the workflow, sorted.
matrix_images() { # job
	awk -v job="  $1:" '
		$0 == job { in_job = 1; next }
		in_job && /^  [a-z0-9-]+:$/ { in_job = 0 }
		in_job && /image: \[/ { capture = 1 }
		capture { images = images " " $0 }
		capture && /\]/ { capture = 0 }
		END { sub(/.*image: \[/, "", images); sub(/\].*/, "", images)
			gsub(/[ ,]+/, "\n", images); print images }' .github/workflows/ci.yml | grep . | sort | tr '\n' ' '
}
# The images of the table's releases that match an awk condition, sorted.
releases() { # condition
	table | awk "\$1 == \"release\" && $1 { print \$2 }" | sort | tr '\n' ' '
}
# Each "SHELL X to Y" a text says, one a line, whatever its line breaks.
ranges() { # shell, files
	shell=$1
	shift
	cat "$@" | tr '\n' ' ' | tr -s ' ' | grep -o "$shell [0-9.]* to [0-9.]*[0-9]" | sort -u
}

bash_range=$(table | awk '$1 == "bash" { print "bash " $2 " to " $3 }')
zsh_range=$(table | awk '$1 == "zsh" { print "zsh " $2 " to " $NF }')
check "the shell table in every release" "$(releases 1)" "$(matrix_images shells)"
check "README's commands in the releases marked so" "$(releases '$4 == "yes"')" "$(matrix_images newcomer)"
check "the bash range in README and the man page" "$bash_range" "$(ranges bash README.md man/nsnow.1)"
check "the zsh range in README and the man page" "$zsh_range" "$(ranges zsh README.md man/nsnow.1)"
report
