# shellcheck shell=sh
# The shell tests' one assertion: check WHAT EXPECTED ACTUAL prints a FAIL
# with both when they differ; report ends the test with the tally. Sourced
# by the tests/*/*_test.sh scripts, and by those that run them.
passed=0 failed=0
# The shells under test start without the caller's own settings: the files
# that bash and sh read as they start (BASH_ENV, ENV), and a NSNOW, which
# the builtins take over as they load. A case that wants one sets it.
unset BASH_ENV ENV NSNOW
# The scripts that the tests write name their temporary files unquoted, as
# a user's would name a plain path: a TMPDIR with white space in its name
# is set aside for the system's /tmp.
case ${TMPDIR-} in *[[:space:]]*) TMPDIR=/tmp ;; esac

check() {
	if [ "$2" = "$3" ]; then
		passed=$((passed + 1))
	else
		failed=$((failed + 1))
		printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
	fi
}

# A check whose tool is missing is skipped, saying why, never passed: the
# tests register "^SKIP: " as ctest's skip.
needs() { # tool, its row of packaging/packages
	command -v "$1" >/dev/null || {
		echo "SKIP: $1 not found (the $2 row of packaging/packages)"
		exit 77
	}
}

report() {
	echo "$passed passed, $failed failed"
	[ "$failed" -eq 0 ]
}
