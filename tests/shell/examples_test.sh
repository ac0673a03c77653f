#!/bin/sh
# The manual's EXAMPLES and README's $NSNOW blocks, each as written there, in
# real bash and zsh: each case is one line, the shell (both for each), the
# example's name (the comment line '.\" example: NAME' before its block, or
# README's '<!-- example: NAME -->'; a line that ends in "# bash" or
# "# zsh" is that shell's alone), whether the
# builtin is to be had (yes: the path INSTALLED names the one built
# here, zsh's module_path leads to it, and a block that does not load it
# finds it loaded; no: neither, and nsnow is the command), the script run
# after the block, with the block's output in the file $example_out and
# the block's start in $example_start, and the stdout, stderr (its digits
# as N, the test's folder as WORK) and status expected, the script being
# named script.
# The shells run in an empty folder with the command on the PATH, a make
# that takes a moment, the prompt PS1="sh> ", and $pidfile, which a process
# writes 0.2 s after the script starts.
# With pasted, the prompt, trace, mean and deadline blocks are pasted into
# interactive bash and zsh under tmux instead, below. The manual is the
# build's, which names the builtin INSTALLED where it is installed; README
# names the package's.
# usage: tests/shell/examples_test.sh BASH_BUILTIN ZSH_MODULE COMMAND MANUAL INSTALLED [pasted]
set -u
. "$(dirname "$0")/../check.sh"
usage='usage: examples_test.sh BASH_BUILTIN ZSH_MODULE COMMAND MANUAL INSTALLED [pasted]'
bash_builtin=${1:?$usage} zsh_module=${2:?$usage} command=${3:?$usage} manual=${4:?$usage}
installed=${5:?$usage} mode=${6:-script}
readme=$(cd "$(dirname "$0")/../.." && pwd)/README.md
[ "$mode" = pasted ] && needs tmux tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/run"
printf '#!/bin/sh\nsleep 0.01\n' >"$work/bin/make"
chmod +x "$work/bin/make"
PATH=$(dirname "$command"):$work/bin:$PATH
export PATH

# A block's code with the builtin it names, the manual's INSTALLED or
# README's package's, at PATH instead.
builtin_at() { # path
	sed "s|$installed|$1|g; s|/usr/lib/bash/nsnow|$1|g"
}
# The lines of the literal block after an example's comment. roff would
# turn a backslash into something else, which this does not read.
block() { # name
	awk -v name="$1" '
		$0 == ".\\\" example: " name || $0 == "<!-- example: " name " -->" { found = 1; next }
		inside && /^(\.Ed|```)$/ { exit }
		found && /^(\.Bd -literal|```)/ { inside = 1; next }
		inside { print }' "$manual" "$readme"
}
examples=$(sed -n '/^\.Sh EXAMPLES$/,/^\.Sh /s/^\.\\" example: //p' "$manual"
	sed -n 's/^<!-- example: \(.*\) -->$/\1/p' "$readme")
[ "$mode" = pasted ] && . "$(dirname "$0")/examples_pasted.sh"
check "every EXAMPLES block named" "$(sed -n '/^\.Sh EXAMPLES$/,/^\.Sh /p' "$manual" | grep -c '^\.Bd')" \
	"$(sed -n '/^\.Sh EXAMPLES$/,/^\.Sh /p' "$manual" | grep -c '^\.\\" example: ')"
check "no backslash in the examples" "" "$(for name in $examples; do block "$name"; done | grep -F '\')"

tried=
t() { # shells name builtin after stdout stderr status
	case $1 in both) shells='bash zsh' ;; *) shells=$1 ;; esac
	tried="$tried $2"
	for shell in $shells; do
		other=zsh
		[ "$shell" = zsh ] && other=bash
		code=$(block "$2" | grep -v "# $other\$")
		case $shell:$3 in
		bash:yes) code=$(printf '%s\n' "$code" | builtin_at "$bash_builtin")
			case $code in *'enable -f'*) ;; *) code="enable -f $bash_builtin nsnow || exit 99
$code" ;; esac ;;
		bash:no) code=$(printf '%s\n' "$code" | builtin_at "$work/none/nsnow") ;;
		zsh:yes) code="module_path=($(dirname "$zsh_module") \$module_path)
$(case $code in *zmodload*) ;; *) echo 'zmodload nsnow || exit 99' ;; esac)
$code" ;;
		zsh:no) code="module_path+=($work/none)
$code" ;;
		esac
		rm -f "$work/run/"*
		(sleep 0.2 && : >"$work/run/app.pid") &
		printf '%s\n' "cd $work/run; example_out=$work/out pidfile=$work/run/app.pid PS1='sh> '" \
			'example_start=$(nsnow)' "{" "$code" "} >\"\$example_out\"" "$4" >"$work/script"
		(cd "$work" && "$shell" -f script) >"$work/stdout" 2>"$work/stderr"
		status=$?
		wait
		check "$shell: $2, builtin $3" "$(printf '%b' "${5:+$5\n}"; printf 'status %s\nstderr: %b' "$7" "$6")" \
			"$(cat "$work/stdout"; echo "status $status"; printf 'stderr: '; sed "s|$work|WORK|g; s/[0-9][0-9]*/N/g" "$work/stderr")"
	done
}

digits='sed "s/[0-9][0-9]*/N/g" "$example_out"'
# Whether a number is within bounds: in [LOW, HIGH).
within='within() { [ "$1" -ge "$2" ] && [ "$1" -lt "$3" ] && echo "$2 to $3" || echo "$1 not $2 to $3"; }'
t both time no "$digits" 'make took N ns' '' 0
t both milliseconds no "$within"'
read -r n unit <"$example_out"; echo "$(within "$n" 1000 2000) $unit"' '1000 to 2000 ms' '' 0
t bash fallback yes "$digits; type -t nsnow" 'make took N ns\nbuiltin' '' 0
t bash fallback no "$digits; type -t nsnow" 'make took N ns\nfile' '' 0
t both readme-builtin yes "$digits" 'make took N ns' '' 0
readme_fallback='case $t in "" | *[!0-9]*) echo "[$t]" ;; *) echo digits ;; esac; type -t nsnow'
t bash readme-fallback yes "$readme_fallback" 'digits\nbuiltin' '' 0
t bash readme-fallback no "$readme_fallback" 'digits\nfile' '' 0
# The pid file appears as the wait goes on; a condition that never holds
# fails at the deadline, not before and not long after, fractions of a
# second too.
t both deadline no "$within"'
cat "$example_out"; t=$(nsnow); wait_for 1 false; echo "$? $(within $(( ($(nsnow) - t) / 1000000 )) 1000 1500)"
t=$(nsnow); wait_for 0.5 false; echo "$? $(within $(( ($(nsnow) - t) / 1000000 )) 500 1000)"
wait_for 1 true; echo "$?"' '1 1000 to 1500\n1 500 to 1000\n0' '' 0
# The mean is at most the time the whole block took, a run, and at least
# half what a turn of a bare loop of as many turns takes, which the call
# of a function costs more than; without the builtin, the block stops.
t both mean yes "$within"'
read -r name n unit <"$example_out"
all=$(( ($(nsnow) - example_start) / runs + 1 ))
t0=$NSNOW; for (( i = 0; i < runs; i++ )); do :; done; loop=$(( (NSNOW - t0) / runs / 2 ))
echo "$name $(within "$n" "$loop" "$all" | sed "s/^$loop to $all\$/loop to all/") $unit"' 'square: loop to all ns a run' '' 0
# A NSNOW from the environment, as a parent's builtin exports it, is not
# the builtin either.
NSNOW=5
export NSNOW
t bash mean no 'cat "$example_out"' '' 'script: line N: builtin: nsnow: not a shell builtin' 0
t zsh mean no 'cat "$example_out"' '' 'script:N: no such builtin: nsnow' 0
unset NSNOW
# The prompt after a command that took 0.3 s, and after an empty line,
# with bash's hooks called as bash calls them.
bash_prompt="$within"'
hooks() { for c in "${PROMPT_COMMAND[@]}"; do eval "$c"; done; }
: "${PS0@P}"; sleep 0.3; hooks; p=${PS1@P}; hooks
echo "[${p#* }] $(within "${p%% *}" 300 1300) [${PS1@P}] $(type -t nsnow)"'
t bash bash-prompt yes "$bash_prompt" '[ms sh> ] 300 to 1300 [sh> ] builtin' '' 0
t bash bash-prompt no "$bash_prompt" '[ms sh> ] 300 to 1300 [sh> ] file' '' 0
# zsh runs the preexec function and then each of preexec_functions, with
# the command line, and likewise precmd's, with nothing.
zsh_prompt="$within"'
hooks() { local f; for f in $1 ${(P)${:-$1_functions}}; do (( $+functions[$f] )) && $f "${@:2}"; done; }
hooks preexec "sleep 0.3" "sleep 0.3" "sleep 0.3"; sleep 0.3; hooks precmd; p=${(%%)PS1}; hooks precmd
echo "[${p#* }] $(within "${p%% *}" 300 1300) [${(%%)PS1}] $(whence -w nsnow)"'
t zsh zsh-prompt yes "$zsh_prompt" '[ms sh> ] 300 to 1300 [sh> ] nsnow: builtin' '' 0
t zsh zsh-prompt no "$zsh_prompt" '[ms sh> ] 300 to 1300 [sh> ] nsnow: command' '' 0
# Two lines 0.2 s apart, traced with the microseconds since the trace
# began; without the builtin, no trace at all.
trace="$within"'
{ sleep 0.2; : done; } 2>trace; set +x; sed "s/[0-9][0-9]*/N/g" trace
set -- $(awk "{ print \$2 }" trace)
echo "${1:+$(within "$1" 0 100000)} ${2:+$(within $(($2 - $1)) 200000 1200000)}"'
t bash bash-trace yes "$trace" '+ N us: sleep N.N\n+ N us: : done\n0 to 100000 200000 to 1200000' '+ N us: set +x' 0
t zsh zsh-trace yes "$trace" '+ N us: sleep N.N\n+ N us: : done\n0 to 100000 200000 to 1200000' '+ N us: set +x' 0
t bash bash-trace no "$trace" ' ' \
	'script: line N: enable: cannot open shared object WORK/none/nsnow: WORK/none/nsnow: cannot open shared object file: No such file or directory' 0
t zsh zsh-trace no "$trace" ' ' 'script:N: failed to load module `nsnow'"'"': WORK/none/nsnow.so: cannot open shared object file: No such file or directory' 0

check "every example tried" "$(echo "$examples" | sort)" "$(echo "$tried" | tr ' ' '\n' | grep . | sort -u)"
report
