#!/bin/sh
# The nsnow builtin and $NSNOW in a real shell: each case is one line, the
# shells it runs in, its name, the builtin it loads (- for the real one,
# "other" for one built for other releases of the shell, or the fake clock's
# settings for the fake), the script, and the stdout, stderr and status
# expected. Over the real clock, a reading (six digits or more) reads as N.
# The scripts find the command as $NSNOW_COMMAND, and over the fake clock as
# $NSNOW_FAKE_COMMAND.
# A BUILTIN of - is the one installed, loaded as a script would load it.
# usage: tests/shell/shell_test.sh bash|zsh BUILTIN FAKE_BUILTIN COMMAND FAKE_COMMAND [OTHER_BUILTIN]
set -u
. "$(dirname "$0")/../check.sh"
shell=${1:?usage: shell_test.sh bash|zsh BUILTIN FAKE_BUILTIN COMMAND FAKE_COMMAND [OTHER_BUILTIN]}
builtin=${2:?} fake_builtin=${3:?}
NSNOW_COMMAND=${NSNOW_BINARY:-${4:?}} NSNOW_FAKE_COMMAND=${5:?} other_builtin=${6:-}
# The command on the PATH, as where the builtin is installed: with the
# builtin unloaded or refused, nsnow is the command.
PATH=$(dirname "$NSNOW_COMMAND"):$PATH
export NSNOW_COMMAND NSNOW_FAKE_COMMAND PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

load() { # the builtin to load, in the shell's own way
	case $shell:$1 in
	bash:-) printf 'enable -f /usr/lib/bash/nsnow nsnow || exit 99' ;;
	zsh:-) printf 'zmodload nsnow || exit 99' ;;
	bash:*) printf 'enable -f %s nsnow || exit 99' "$1" ;;
	zsh:*) printf 'module_path=(%s $module_path); zmodload nsnow || exit 99' "$(dirname "$1")" ;;
	esac
}

t() { # shells name environment script stdout stderr status
	case $1 in both | "$shell") ;; *) return ;; esac
	# A full disk is /dev/full, which macOS does not have.
	case $4 in *"/dev/full"*) [ -e /dev/full ] || return ;; esac
	if [ "$3" = - ]; then
		env "$shell" -fc "$(load "$builtin"); $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
		sed 's/[0-9]\{6,\}/N/g' "$work/out" >"$work/readings" && mv "$work/readings" "$work/out"
	elif [ "$3" = other ]; then
		case $shell in
		bash) other="enable -f $other_builtin nsnow" ;;
		zsh) other="module_path=($(dirname "$other_builtin")); zmodload nsnow" ;;
		esac
		"$shell" -fc "$other; $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
	else
		env $3 "$shell" -fc "$(load "$fake_builtin"); $4" >"$work/out" 2>"$work/err"
		echo "status $?" >>"$work/out"
	fi
	check "$shell: $2" "$(printf '%b' "${5:+$5\n}"; printf 'status %s\nstderr: %b' "$7" "$6")" \
		"$(cat "$work/out"; printf 'stderr: %s' "$(cat "$work/err")")"
}

wide='NSNOW_FAKE_TICKS=18446744073709551615 NSNOW_FAKE_NUMER=4294967295'
# The fake clock fails from the moment a script exports its error: after
# the builtin has loaded, as no real clock does.
later='NSNOW_FAKE_TICKS=5'
t both 'prints a reading' - 'nsnow' 'N' '' 0
t both '-v assigns and prints nothing' - 'nsnow -v x; echo "[$x]"' '[N]' '' 0
t both '-v assigns an array element' - 'nsnow -v "t[3]"; echo "[${t[3]}]"' '[N]' '' 0
t both '-v assigns a function'"'"'s local' - 'x=g; f() { local x; nsnow -v x; echo "[$x]"; }; f; echo "[$x]"' '[N]\n[g]' '' 0
t both 'other arguments are ignored' - 'nsnow --help -x -- -v' 'N' '' 0
t both '-v without a name is ignored' - 'nsnow -v' 'N' '' 0
t both '-v after -- is ignored' - 'nsnow -- -v x; echo "[${x-unset}]"' 'N\n[unset]' '' 0
# bash acts on a special variable only when told it changed, as printf -v
# tells it: here IFS becomes the digit 2.
t bash '-v IFS' 'NSNOW_FAKE_TICKS=2' 'nsnow -v IFS; set -- a1b2c3; set -- $1; echo "$# $1"' '2 a1b' '' 0
t bash 'readonly name' - 'readonly r=5; nsnow -v r; echo "$? $r"' '1 5' 'bash: line 1: r: readonly variable' 0
t bash 'invalid name' - 'nsnow -v 1x; echo "$?"' '2' "bash: line 1: nsnow: \`1x': not a valid identifier" 0
# -v takes the names printf -v takes, as printf -v does, with bash's own
# rule for them: under assoc_expand_once a key is taken as it stands. Each
# name's status and message, as printf -v's in this bash, are "same".
t bash '-v names, as printf -v' - \
	'declare -A h g; shopt -s assoc_expand_once; for k in "it'"'"'s" "a\"b" "a\\b" "a[b" "]"; do n=$(nsnow -v "h[$k]" 2>&1; echo $?); p=$(printf -v "g[$k]" 1 2>&1; echo $?); nsnow -v "h[$k]" 2>/dev/null; [ "$(echo "$n" | sed "s/nsnow: /printf: /; s/h\[/g[/")" = "$p" ] && echo "same ${h[$k]:+assigned}"; done' \
	'same assigned\nsame assigned\nsame assigned\nsame assigned\nsame ' '' 0
# zsh ends the script at a failed assignment, as it does for print -v, but
# finds an invalid name first, as strftime -s does.
t zsh 'readonly name' - 'readonly r=5; nsnow -v r; echo "$? $r"' '' 'zsh:1: read-only variable: r' 1
t zsh 'invalid name' - 'nsnow -v 1x; echo "$?"' '1' 'zsh:nsnow:1: not an identifier: 1x' 0
t both 'full disk' - 'nsnow >/dev/full; echo "$?"' '1' 'nsnow: write error: No space left on device' 0
t both 'a message from a subshell' - 'err=$( { nsnow >/dev/full; } 2>&1 ); echo "$? [$err]"' \
	'1 [nsnow: write error: No space left on device]' '' 0
t both 'between command readings' - \
	'a=$("$NSNOW_COMMAND"); nsnow -v b; c=$("$NSNOW_COMMAND"); [ "$a" -le "$b" ] && [ "$b" -le "$c" ] && echo ordered' \
	'ordered' '' 0
t both 'never backwards' - \
	'p=0; for ((i = 0; i < 100000; i++)); do nsnow -v t; ((t >= p)) || echo "$p then $t"; p=$t; done' \
	'' '' 0
t both 'the command'"'"'s digits' "$wide" 'nsnow; nsnow -v x; echo "$x $NSNOW"; "$NSNOW_FAKE_COMMAND"' \
	'79228162495817593515539431425\n79228162495817593515539431425 79228162495817593515539431425\n79228162495817593515539431425' '' 0
t both 'the command'"'"'s failure' "$later" 'export NSNOW_FAKE_DENOM=0; x=7; nsnow -v x; echo "$? $x"; "$NSNOW_FAKE_COMMAND"' \
	'1 7' 'nsnow: timebase: zero denominator\nnsnow: timebase: zero denominator' 1
t both 'a clock that fails after loading' "$later" 'export NSNOW_FAKE_CLOCK_ERROR=1; nsnow; echo "$?"; "$NSNOW_FAKE_COMMAND"' \
	'1' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 1
t zsh 'a failure from a subshell' "$later" 'export NSNOW_FAKE_CLOCK_ERROR=1; err=$( { nsnow -v x; } 2>&1 ); echo "$? [$err]"' \
	'1 [nsnow: clock: Operation not permitted]' '' 0
# The clock is read as the builtin loads: one that cannot be read keeps it
# from loading, and leaves nothing behind. README's fallback then takes the
# command, which fails the same way.
t bash 'a clock that cannot be read at load' "$later" \
	"enable -d nsnow; export NSNOW_FAKE_CLOCK_ERROR=1; if enable -f $fake_builtin nsnow; then t=\$NSNOW; else t=\$(\"\$NSNOW_FAKE_COMMAND\"); fi; echo \"\$? [\$t] \$(type -t nsnow) \${NSNOW-unset}\"" \
	'1 [] file unset' 'nsnow: clock: Operation not permitted\nbash: line 1: enable: load function for nsnow returns failure (0): not loaded\nnsnow: clock: Operation not permitted' 0
t zsh 'a clock that cannot be read at load' "$later" \
	'zmodload -u nsnow; export NSNOW_FAKE_CLOCK_ERROR=1; if zmodload nsnow; then t=$NSNOW; else t=$("$NSNOW_FAKE_COMMAND"); fi; echo "$? [$t] $(whence -w nsnow) ${NSNOW-unset}"' \
	'1 [] nsnow: command unset' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
t bash 'help' - 'help nsnow | sed -n 1,2p' 'nsnow: nsnow [-v var]\n    Print the monotonic clock in nanoseconds.' '' 0
t bash 'unloads' - 'enable -d nsnow && echo "$(type -t nsnow) ${NSNOW-unset}"' 'file unset' '' 0
this_bash=$(bash -c 'echo "${BASH_VERSINFO[0]}.${BASH_VERSINFO[1]}.${BASH_VERSINFO[2]}"')
t bash 'refuses another bash' other 'echo "$? $(type -t nsnow) ${NSNOW-unset}"' '1 file unset' \
	"bash: line 1: enable: built for bash 4.0 to 5.0, not this bash $this_bash\nbash: line 1: enable: load function for nsnow returns failure (0): not loaded" 0
this_zsh=$(zsh -fc 'echo "$ZSH_VERSION"')
t zsh 'refuses another zsh' other 'echo "$? $(whence -w nsnow) ${NSNOW-unset}"' '1 nsnow: command unset' \
	"zsh:nsnow:1: built for zsh 4.0 to 4.1, not this zsh $this_zsh" 0
t zsh 'unloads' - 'zmodload -u nsnow && echo "$(whence -w nsnow) ${NSNOW-unset}"' 'nsnow: command unset' '' 0
# Unloaded while it runs, as the name's subscript is worked out: the
# builtin assigns, returns, and the script goes on.
t zsh 'unloaded by a math function in -v'"'"'s subscript' - \
	'unl() { zmodload -u nsnow; return 1; }; functions -M unl 0 0; a=(); nsnow -v "a[unl()]"; echo "$? ${#a} $a $(whence -w nsnow) ${NSNOW-unset}"' \
	'0 1 N nsnow: command unset' '' 0
t zsh 'unloaded by a trap in -v'"'"'s subscript' - \
	'TRAPUSR1() { zmodload -u nsnow; }; a=(); nsnow -v "a[\$(kill -USR1 \$\$; echo 1)]"; echo "$? ${#a} $a $(whence -w nsnow) ${NSNOW-unset}"' \
	'0 1 N nsnow: command unset' '' 0
# Left out of the listings meant to be read back, as zsh's own read-only
# specials are.
t zsh 'not in readonly -p or typeset -p' - \
	'readonly -p; typeset -p NSNOW; echo "$? $(typeset -p | grep -c "^typeset -r") $NSNOW"' '0 0 N' '' 0
# A builtin that reads $NSNOW itself, to list it or keep it for a local,
# says so once and stops; zsh -c gives it the builtin's own status.
t zsh '$NSNOW with no reading, read by a builtin' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; f() { local +h NSNOW; }; for c in "typeset -m NSNO[W]" "typeset NSNOW" "declare -m NSNO[W]" f; do ($=c >/dev/null; echo "$c went on"); done; echo reached' \
	'reached' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
# That status is zsh's rule for zsh -c, whose own builtins end so too
# (integer x=1/0); a script file that stops at such an error ends with 1.
t zsh '$NSNOW with no reading, read by a builtin, in a script file' "$later" \
	'cd "$(mktemp -d)" || exit; for c in "integer x=1/0" "typeset NSNOW" "typeset -m '"'NSNO[W]'"'" "declare -m '"'NSNO[W]'"'"; do print -r -- "module_path=($module_path); zmodload nsnow; export NSNOW_FAKE_CLOCK_ERROR=1; $c >/dev/null; echo went on" >s; out=$(zsh -f s 2>&1); echo "$c: $? [$out]"; done; rm -r "$PWD"' \
	"integer x=1/0: 1 [s:1: division by zero]\ntypeset NSNOW: 1 [nsnow: clock: Operation not permitted]\ntypeset -m 'NSNO[W]': 1 [nsnow: clock: Operation not permitted]\ndeclare -m 'NSNO[W]': 1 [nsnow: clock: Operation not permitted]" '' 0

# $NSNOW: a fresh reading at each expansion.
t both '$NSNOW is a reading' - 'echo "$NSNOW"' 'N' '' 0
t both '$NSNOW increases' - 'a=$NSNOW; b=$NSNOW; ((a < b)) && echo increases' 'increases' '' 0
t both '$NSNOW between command readings' - \
	'a=$("$NSNOW_COMMAND"); b=$NSNOW; c=$("$NSNOW_COMMAND"); ((a <= b && b <= c)) && echo ordered' 'ordered' '' 0
t both '$NSNOW in arithmetic' - 't0=$NSNOW; echo $(( NSNOW - t0 > 0 ))' '1' '' 0
t both '$NSNOW in a subshell' - 'a=$NSNOW; (b=$NSNOW; ((a < b)) && echo later)' 'later' '' 0
t both '$NSNOW never backwards' - \
	'p=0; for ((i = 0; i < 100000; i++)); do t=$NSNOW; ((t >= p)) || echo "$p then $t"; p=$t; done' \
	'' '' 0
t both '$NSNOW under set -u' - 'set -u; echo "$NSNOW"' 'N' '' 0
# bash ignores an assignment, as to $EPOCHREALTIME; to zsh it is read-only.
t bash '$NSNOW after an assignment' - 'NSNOW=5; echo "$? $NSNOW"' '0 N' '' 0
t zsh '$NSNOW after an assignment' - 'NSNOW=5; echo "$? $NSNOW"' '' 'zsh:1: read-only variable: NSNOW' 1
t zsh '$NSNOW in a temporary assignment' - 'f() { :; }; NSNOW=1 f; echo reached' '' 'zsh:1: read-only variable: NSNOW' 1
# With no reading, bash's $NSNOW is empty, as its EPOCHREALTIME is where
# the clock fails, and says why at the first failure, and again once a
# reading has come back; each construct goes on. zsh stops at the
# expansion.
t bash '$NSNOW with no reading' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; set -u; echo "[$NSNOW] [${#NSNOW}] [$(( NSNOW + 1 ))]"; NSNOW_FAKE_CLOCK_ERROR=0; echo "[$NSNOW]"; NSNOW_FAKE_CLOCK_ERROR=1; echo "[$NSNOW]"' \
	'[] [0] [1]\n[5]\n[]' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
t bash '$NSNOW with no reading, after the builtin'"'"'s reading' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; : $NSNOW; NSNOW_FAKE_CLOCK_ERROR=0 nsnow -v x; : $NSNOW; echo "$x"' \
	'5' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
t bash '$NSNOW with no reading, loaded again' "$later" \
	"export NSNOW_FAKE_CLOCK_ERROR=1; : \$NSNOW; enable -d nsnow; NSNOW_FAKE_CLOCK_ERROR=0 enable -f $fake_builtin nsnow; echo \"[\$NSNOW]\"" \
	'[]' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
t bash 'each construct with no reading' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; a=(1 2); f() { local -i t0=NSNOW; local NSNOW; echo "$t0 [${NSNOW-unset}]"; }; f; declare -i x=NSNOW+1; unset "a[NSNOW]"; [[ -v NSNOW ]] && test -v NSNOW && echo "$x [${NSNOW@a}] ${a[*]}"; export NSNOW; readonly NSNOW; echo "[$NSNOW]"' \
	'0 [unset]\n1 [] 2\n[]' 'nsnow: clock: Operation not permitted' 0
t zsh '$NSNOW with no reading' "$later" 'export NSNOW_FAKE_CLOCK_ERROR=1; x=$NSNOW; echo reached' '' 'nsnow: clock: Operation not permitted' 1
# Said once a command, as zsh says its own errors (: ${x[1/0,1/0]}).
t zsh '$NSNOW with no reading, said once a command' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; for c in ": \${NSNOW[2,-1]}" ": \${NSNOW[1]}" "(( NSNOW * NSNOW ))" "integer a=NSNOW+NSNOW"; do (eval $c); done; echo reached' \
	'reached' 'nsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted\nnsnow: clock: Operation not permitted' 0
t zsh '$NSNOW with no reading, in a local'"'"'s assignment' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; f() { local t0=$NSNOW; echo body; }; (exit 7); f; echo reached' '' 'nsnow: clock: Operation not permitted' 1
t zsh '$NSNOW with no reading, in a subshell' "$later" 'export NSNOW_FAKE_CLOCK_ERROR=1; err=$( { : $NSNOW; } 2>&1 ); echo "$? [$err]"' \
	'1 [nsnow: clock: Operation not permitted]' '' 0
# A local NSNOW is the function's own; with local -I it has the getter
# too, and keeps its last reading when the builtin goes.
t bash 'local NSNOW' - 'f() { local NSNOW; echo "[$NSNOW]"; }; f; echo "$NSNOW"' '[]\nN' '' 0
t bash 'local -I NSNOW, unloaded' - \
	'f() { local -I NSNOW; enable -d nsnow; [ "$NSNOW" = "$NSNOW" ] && echo "[$NSNOW]"; }; f; echo "${NSNOW-unset}"' \
	'[N]\nunset' '' 0
t zsh 'local NSNOW, unloaded' - \
	'f() { local NSNOW=3; zmodload -u nsnow; echo "$NSNOW"; }; f; echo "${NSNOW-unset}"' '3\nunset' '' 0
t bash 'a NSNOW already set is kept' 'NSNOW_FAKE_TICKS=5' "enable -d nsnow; NSNOW=7; enable -f $fake_builtin nsnow; echo \"\$NSNOW\"; nsnow" \
	'7\n5' 'bash: line 1: enable: warning: NSNOW is already declared: kept as it is, without readings' 0
# A second copy takes the readings over, and one enable -d leaves no NSNOW:
# the fake clock, unset, reads 0.
t bash 'loaded again, from another file' - "enable -f $fake_builtin nsnow; echo \"\$NSNOW\"; enable -d nsnow; echo \"\${NSNOW-unset}\"" \
	'0\nunset' 'bash: line 1: enable: warning: nsnow: dynamic builtin already loaded' 0
t zsh 'the builtin alone' - 'zmodload -u nsnow; NSNOW=mine; zmodload -F nsnow b:nsnow; echo "$? $NSNOW"; nsnow' \
	'0 mine\nN' '' 0

# Unloaded while it runs: a trap run as bash reads the subscript's command
# substitution, inside nsnow -v.
t bash 'unloaded by a trap while it assigns' - \
	'd=$(mktemp -d); trap "trap : USR1; enable -d nsnow; echo \"\${a[1]-during}\"; : >\"\$d/gone\"" USR1; a=(); nsnow -v "a[\$(for i in 1 2 3 4 5 6 7 8 9 10; do kill -USR1 \$\$; sleep .1; [ -e \"\$d/gone\" ] && break; done; echo 1)]"; echo "$? ${a[1]:+set} $(type -t nsnow) ${NSNOW-unset}"; rm -r "$d"' \
	'during\n0 set file unset' '' 0
# Unloading leaves a read-only NSNOW, as unset does; a NSNOW the script
# declared is its own; and an array made of a local -I copy is the
# function's own, where bash's own specials crash.
t bash 'unloaded while read-only' - 'readonly NSNOW; enable -d nsnow; echo "${NSNOW:+kept}"; NSNOW=4; echo reached' \
	'kept' 'bash: line 1: NSNOW: readonly variable' 1
t bash 'a declared NSNOW is kept' - "enable -d nsnow; declare NSNOW; enable -f $fake_builtin nsnow; echo \"\${NSNOW-unset}\"; nsnow" \
	'unset\n0' 'bash: line 1: enable: warning: NSNOW is already declared: kept as it is, without readings' 0
t bash 'declare -a on a local -I NSNOW' - \
	'f() { local -I NSNOW; declare -a NSNOW; NSNOW[1]=x; declare -p NSNOW; }; f; g() { local -I NSNOW; declare -A NSNOW; declare -p NSNOW; }; g; [ "$NSNOW" -gt 0 ] && echo reads' \
	'declare -a NSNOW=([1]="x")\ndeclare -A NSNOW=()\nreads' '' 0
# A script that bash runs without #! keeps the builtin but not its
# variables, NSNOW among them: README's recipe for BASH_ENV loads it afresh.
t bash 'a script without #!, under BASH_ENV' - \
	"d=\$(mktemp -d); echo 'enable -d nsnow 2>/dev/null; $(load "$builtin")' >\"\$d/env\"; echo 'echo \"\$(type -t nsnow) \${NSNOW-unset}\"' >\"\$d/s\"; chmod +x \"\$d/s\"; BASH_ENV=\$d/env \"\$d/s\"; \"\$d/s\"; rm -r \"\$d\"" \
	'builtin N\nbuiltin unset' '' 0

# ${NSNOW:=word} assigns nothing, as NSNOW ignores assignments, and bash
# substitutes the word (5.1) or, from 5.2 on, what the variable then holds:
# nothing, with no reading. A local -I copy that the script unsets stays
# unset as bash's own EPOCHREALTIME's does, in the same script, whatever
# the clock does. One from the environment is taken over, as bash takes
# over its own specials there, unless it is read-only.
case $this_bash in 5.1.*) word=d ;; *) word= ;; esac
t bash '${NSNOW:=word} with no reading' "$later" \
	'export NSNOW_FAKE_CLOCK_ERROR=1; set -u; : "${NSNOW:=0}" "${NSNOW=0}"; x=${NSNOW:=d}; declare -n r=NSNOW; y=${r:=d}; f() { local -I NSNOW; z=${NSNOW:=d}; }; f; echo "[$x] [$y] [$z] [$NSNOW]"' \
	"[$word] [$word] [$word] []" 'nsnow: clock: Operation not permitted' 0
unset_copy='f() { local -I NSNOW; unset NSNOW; echo "[${NSNOW-unset}] [${NSNOW:=d}]"; declare -p NSNOW; NSNOW=1; echo "$NSNOW"; }; f; shopt -s localvar_unset; g() { unset NSNOW; }; h() { local -I NSNOW; g; echo "[${NSNOW-unset}]"; }; h; echo "$NSNOW"'
as_epochrealtime=$(bash -fc "$(echo "$unset_copy" | sed s/NSNOW/EPOCHREALTIME/g)" 2>&1 |
	sed 's/[0-9]*\.[0-9]\{6\}/N/g; s/EPOCHREALTIME/NSNOW/g')
t bash 'an unset local -I NSNOW, as EPOCHREALTIME' - "$unset_copy" "$as_epochrealtime" '' 0
t bash 'an unset local -I NSNOW, with no reading' "$later" \
	'f() { local -I NSNOW; unset NSNOW; export NSNOW_FAKE_CLOCK_ERROR=1; echo "[${NSNOW-unset}]"; NSNOW_FAKE_CLOCK_ERROR=0; echo "[${NSNOW-unset}]"; }; f; echo "[$NSNOW]"' \
	'[unset]\n[unset]\n[5]' 'nsnow: clock: Operation not permitted' 0
t bash 'a NSNOW from the environment' 'NSNOW=7 NSNOW_FAKE_TICKS=5' 'echo "$NSNOW"; declare -p NSNOW; env | grep "^NSNOW="' \
	'5\ndeclare -x NSNOW="5"\nNSNOW=5' '' 0
# A child gets a reading whenever bash makes the environment afresh, and
# the last one until then, as it gets EPOCHREALTIME: the same script with
# each, in this bash, each child's value said as new or the same. Another
# export makes it afresh, and only a name that bash reads as it does so
# (att_regenerate) has a new reading there, not the last expansion's.
children='export NSNOW; f=$(mktemp); printenv NSNOW >"$f"; printenv NSNOW >>"$f"; NSNOW=x; printenv NSNOW >>"$f"; : $NSNOW; printenv NSNOW >>"$f"; export other=1; printenv NSNOW >>"$f"; (printenv NSNOW >>"$f"); g() { local -I NSNOW; printenv NSNOW >>"$f"; }; g; awk '"'"'NR > 1 { print ($0 == p ? "same" : "new") } { p = $0 }'"'"' "$f"; rm "$f"'
as_epochrealtime=$(bash -fc "$(echo "$children" | sed s/NSNOW/EPOCHREALTIME/g)" 2>&1)
t bash 'a child'"'"'s NSNOW, as EPOCHREALTIME' - "$children" "$as_epochrealtime" '' 0
t bash 'a NSNOW from the environment, to a child first' 'NSNOW=7 NSNOW_FAKE_TICKS=5' \
	'printenv NSNOW; NSNOW=x; printenv NSNOW; export NSNOW; env | grep "^NSNOW="' '5\n5\nNSNOW=5' '' 0
t bash 'a read-only NSNOW from the environment' - \
	"NSNOW=7 bash -c 'readonly NSNOW; $(load "$fake_builtin"); echo \"\$NSNOW\"'" '7' \
	'bash: line 1: enable: warning: NSNOW is already declared: kept as it is, without readings' 0

report
