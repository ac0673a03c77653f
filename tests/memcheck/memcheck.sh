#!/bin/sh
# Runs a command under valgrind's memcheck: a memory error, a leak, or a
# death by a signal fails; the command's own exit status does not, but for
# 99, valgrind's status for errors, which a script also gives when it
# cannot load the builtin it runs. Without valgrind there is nothing to
# check: the test is skipped, never passed.
# usage: tests/memcheck/memcheck.sh COMMAND [ARG...]
. "$(dirname "$0")/../check.sh"
needs valgrind memcheck
log=$(mktemp)
trap 'rm -f "$log"' EXIT
valgrind -q --error-exitcode=99 --leak-check=full "$@" >/dev/null 2>"$log"
status=$?
if [ "$status" -eq 99 ] || [ "$status" -gt 128 ]; then
	echo "memcheck found errors in $*, or it could not run (status $status):" >&2
	cat "$log" >&2
	exit 1
fi
