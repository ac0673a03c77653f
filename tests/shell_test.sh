#!/bin/sh
# The nsnow builtin in a real shell: each case is one line, the shells it
# runs in, its name, the builtin it loads (- for the real one, "other" for
# one built for another bash, or the fake clock's settings for the fake), the
# script, and the stdout, stderr and status expected. Over the real clock, a
# reading (six digits or more) reads as N.
# usage: tests/shell_test.sh bash|zsh BUILTIN FAKE_BUILTIN NSNOW NSNOW_FAKE [OTHER_BASH_BUILTIN]
set -u
. "$(dirname "$0")/check.sh"
shell=${1:?usage: shell_test.sh bash|zsh BUILTIN FAKE_BUILTIN NSNOW NSNOW_FAKE [OTHER_BASH_BUILTIN]}
builtin=${2:?} fake_builtin=${3:?}
NSNOW=${NSNOW_BINARY:-${4:?}} NSNOW_FAKE=${5:?} other_builtin=${6:-}
export NSNOW NSNOW_FAKE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load() { # the builtin to load, in the shell's own way
	case $shell in
	bash) printf 'enable -f %s nsnow || exit 99' "$1" ;;
	zsh) printf 'module_path=(%s $module_path); zmodload nsnow || exit 99' "$(dirname "$1")" ;;
	esac
}

t() { # shells name environment script stdout stderr status
	case $1 in both | "$shell") ;; *) return ;; esac
	if [ "$3" = - ]; then
		env "$shell" -fc "$(load "$builtin"); $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
		sed -i 's/[0-9]\{6,\}/N/g' "$work/out"
	elif [ "$3" = other ]; then
		"$shell" -fc "enable -f $other_builtin nsnow; $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
	else
		env $3 "$shell" -fc "$(load "$fake_builtin"); $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
	fi
	check "$shell: $2" "$(printf '%b' "${5:+$5\n}"; printf 'status %s\nstderr: %b' "$7" "$6")" \
		"$(cat "$work/out"; printf 'stderr: %s' "$(cat "$work/err")")"
}

wide='NSNOW_FAKE_TICKS=18446744073709551615 NSNOW_FAKE_NUMER=4294967295'
t both 'prints a reading' - 'nsnow' 'N' '' 0
t both '-v assigns and prints nothing' - 'nsnow -v x; echo "[$x]"' '[N]' '' 0
t both '-v assigns an array element' - 'nsnow -v "t[3]"; echo "[${t[3]}]"' '[N]' '' 0
t both 'other arguments are ignored' - 'nsnow --help -x -- -v' 'N' '' 0
t both '-v without a name is ignored' - 'nsnow -v' 'N' '' 0
t bash 'readonly name' - 'readonly r=5; nsnow -v r; echo "$? $r"' '1 5' 'bash: line 1: r: readonly variable' 0
t bash 'invalid name' - 'nsnow -v 1x; echo "$?"' '2' "bash: line 1: nsnow: \`1x': not a valid identifier" 0
# zsh ends the script at a failed assignment, as it does for print -v.
t zsh 'readonly name' - 'readonly r=5; nsnow -v r; echo "$? $r"' '' 'zsh:1: read-only variable: r' 1
t zsh 'invalid name' - 'nsnow -v 1x; echo "$?"' '' 'zsh:1: not an identifier: 1x' 1
t both 'full disk' - 'nsnow >/dev/full; echo "$?"' '1' 'nsnow: write error: No space left on device' 0
t both 'between command readings' - \
	'a=$("$NSNOW"); nsnow -v b; c=$("$NSNOW"); [ "$a" -le "$b" ] && [ "$b" -le "$c" ] && echo ordered' \
	'ordered' '' 0
t both 'never backwards' - \
	'p=0; for ((i = 0; i < 100000; i++)); do nsnow -v t; ((t >= p)) || echo "$p then $t"; p=$t; done' \
	'' '' 0
t both 'the command'"'"'s digits' "$wide" 'nsnow; nsnow -v x; echo "$x"; "$NSNOW_FAKE"' \
	'79228162495817593515539431425\n79228162495817593515539431425\n79228162495817593515539431425' '' 0
t both 'the command'"'"'s failure' 'NSNOW_FAKE_DENOM=0' 'x=7; nsnow -v x; echo "$? $x"; "$NSNOW_FAKE"' \
	'1 7' 'nsnow: timebase: zero denominator\nnsnow: timebase: zero denominator' 1
t bash 'help' - 'help nsnow | sed -n 1,2p' 'nsnow: nsnow [-v var]\n    Print the monotonic clock in nanoseconds.' '' 0
t bash 'unloads' - 'enable -d nsnow && type -t nsnow; echo "$?"' '1' '' 0
this_bash=$(bash -c 'echo "${BASH_VERSINFO[0]}.${BASH_VERSINFO[1]}.${BASH_VERSINFO[2]}"')
other_bash=${this_bash%.*}.$((${this_bash##*.} + 1))
t bash 'refuses another bash' other 'echo "$?"; type -t nsnow' '1' \
	"bash: line 1: enable: built for bash $other_bash, not this bash $this_bash\nbash: line 1: enable: load function for nsnow returns failure (0): not loaded" 1
t zsh 'unloads' - 'zmodload -u nsnow && whence -w nsnow' 'nsnow: none' '' 1

report
