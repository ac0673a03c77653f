#!/bin/sh
# The real clock layer on Linux, where the other tests read the fake one:
# which clock each program asks for, and what it does when reading it fails.
# The command's one system call is seen, and made to fail, through strace,
# which reaches a static command too; the builtins read through the C
# library's clock_gettime, here a preloaded one (failing_clock.c) that fails
# for the clock NSNOW_FAILING_CLOCK names. Each case is one line: the
# programs it runs in (both is both shells), its name, settings, the script
# (strace's options, for the command), and the stdout, stderr and status
# expected, and for the command the calls that strace saw. A reading (six
# digits or more) reads as N.
# usage: tests/shell/real_clock_test.sh command COMMAND
#        tests/shell/real_clock_test.sh bash|zsh BUILTIN SHIM
set -u
. "$(dirname "$0")/../check.sh"
# strace looks up what it starts on PATH, which a build root may not set.
: "${PATH:=/usr/bin:/bin}"
export PATH
usage='usage: real_clock_test.sh command COMMAND | bash|zsh BUILTIN SHIM'
program=${1:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
skip() { echo "SKIP: $*"; exit 77; }

case $program in
command)
	command=${NSNOW_BINARY:-${2:?$usage}}
	needs strace tests
	why=$(strace -qq -o /dev/null true 2>&1) || skip "strace cannot trace here: $why"
	;;
bash)
	load="enable -f ${2:?$usage} nsnow" shim=${3:?$usage} ;;
zsh)
	load="module_path=($(dirname "${2:?$usage}")); zmodload nsnow" shim=${3:?$usage} ;;
*) echo "$usage" >&2; exit 2 ;;
esac

t() { # programs name settings script stdout stderr status [calls]
	case $1 in "$program") ;; both) [ "$program" != command ] || return ;; *) return ;; esac
	if [ "$program" = command ]; then
		# shellcheck disable=SC2086 # the options, as words
		env $3 strace -qq -o "$work/calls" -e trace=clock_gettime $4 "$command" >"$work/out" 2>"$work/err"
	else
		env $3 LD_PRELOAD="$shim" "$program" -fc "$load; $4" >"$work/out" 2>"$work/err"
	fi
	echo "status $?" >>"$work/out"
	[ "$program" = command ] && sed 's/, [{0].*) = /) = /' "$work/calls" >>"$work/out"
	check "$program: $2" "$(printf '%b' "${5:+$5\n}"; printf 'status %s\n%b' "$7" "${8:+$8\n}"; printf 'stderr: %b' "$6")" \
		"$(sed 's/[0-9]\{6,\}/N/g' "$work/out"; printf 'stderr: %s' "$(cat "$work/err")")"
}

# One read, of the raw clock, the Mach counter's nearest: NTP slews
# CLOCK_MONOTONIC.
t command 'reads CLOCK_MONOTONIC_RAW, once' '' '' 'N' '' 0 'clock_gettime(CLOCK_MONOTONIC_RAW) = 0'
t command 'a clock that cannot be read' '' '-e inject=clock_gettime:error=EINVAL' '' \
	'nsnow: clock: Invalid argument' 1 'clock_gettime(CLOCK_MONOTONIC_RAW) = -1 EINVAL (Invalid argument) (INJECTED)'
raw=NSNOW_FAILING_CLOCK=CLOCK_MONOTONIC_RAW
t bash 'refused where the clock cannot be read' "$raw" 'echo "$? ${NSNOW-unset}"' '1 unset' \
	'nsnow: clock: Invalid argument\nbash: line 1: enable: load function for nsnow returns failure (0): not loaded' 0
t zsh 'refused where the clock cannot be read' "$raw" 'echo "$? ${NSNOW-unset}"' '1 unset' \
	'nsnow: clock: Invalid argument' 0
t both 'a clock that fails once loaded, and comes back' '' \
	"nsnow; export $raw; nsnow; echo \"\$?\"; unset NSNOW_FAILING_CLOCK; nsnow" 'N\n1\nN' 'nsnow: clock: Invalid argument' 0
t both 'the other clocks are not read' NSNOW_FAILING_CLOCK=CLOCK_MONOTONIC 'nsnow; echo "$? $NSNOW"' 'N\n0 N' '' 0

report
