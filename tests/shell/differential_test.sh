#!/bin/bash
# $NSNOW held to the shell's own special, EPOCHREALTIME (zsh's from
# zsh/datetime): scripts made from a small grammar of what scripts do with a
# variable run twice in the same shell, once with the special's name and
# once with NSNOW, and must agree on the status, on stderr with the name made
# one, and on stdout with each reading made a token: R1, R2 in order of first
# appearance, the same token for the same reading, and "<" after one that is
# lower than the reading before it. A script that disagrees is cut down to
# the fewest of its lines that still disagree, and printed with both sides.
# What nsnow does otherwise on purpose is the list `deliberate`, below.
#
# usage: tests/shell/differential_test.sh [--memcheck] bash|zsh BUILTIN FAKE_BUILTIN SHIM [SEED [COUNT]]
# SHIM is tests/shell/distinct_realtime.c built, preloaded into the
# special's runs. SEED and COUNT choose the scripts, the same for the same
# seed; by default those the tests run, 80 from seed 1. NSNOW_DIFF_SEED and
# NSNOW_DIFF_COUNT, where set, win over them, so that ctest runs any.
# --memcheck runs NSNOW's side under valgrind's memcheck, and a memory error
# or a leak fails as a disagreement does; without valgrind the run is
# skipped.
set -u
. "$(dirname "$0")/../check.sh"
memcheck=
if [ "${1-}" = --memcheck ]; then
	needs valgrind memcheck
	memcheck=yes
	shift
fi
shell=${1:?usage: differential_test.sh [--memcheck] bash|zsh BUILTIN FAKE_BUILTIN SHIM [SEED [COUNT]]}
builtin=${2:?} fake_builtin=${3:?} shim=${4:?}
seed=${NSNOW_DIFF_SEED:-${5:-1}} count=${NSNOW_DIFF_COUNT:-${6:-80}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What nsnow does otherwise than the special on purpose, each with its
# reason: a sed expression over both sides' normalised output, or - for a
# construct that the grammar leaves out.
deliberate=(
	# Its digits: nanoseconds of the monotonic clock where the special has
	# seconds of the wall clock, which is why readings become tokens.
	"both|-|a reading's digits: \${NSNOW[1]}, \${NSNOW:0:3}, \${#NSNOW} as a number"
	# bash's arithmetic refuses the special's decimal point.
	"bash|-|arithmetic on the value: (( NSNOW )), declare -i, local -i"
	# bash's own specials crash there (the man page, local).
	"bash|-|declare -a or -A on a local -I copy"
	# Unloading removes NSNOW, and loading again makes a new one, without
	# the export or readonly that the script gave the old one (the man page,
	# Unloading); bash cannot unload EPOCHREALTIME, whose run does nothing
	# there: bash's reload is made before the script gives the name any
	# attribute, and from no environment.
	"bash|-|unloading and loading again once the name has attributes"
	# bash's EPOCHREALTIME never asks whether gettimeofday failed
	# (variables.c, get_epochrealtime): there is no failure to compare with.
	"bash|-|a clock that fails"
	# zsh leaves NSNOW out of the listings meant to be read back (the man
	# page, Listings); zsh/datetime's EPOCHREALTIME is listed.
	"zsh|-|typeset -p, readonly -p, export -p"
	# After a failing reading the special stands in as an unset name, which
	# is no reading to set, declare or default: from there on only what reads
	# the value is made.
	"zsh|-|after the clock fails: tests of being set, defaults, declarations"
	# A failing reading is an expansion that fails, as one of an unset name
	# does under set -u (the man page); the special, unloaded under set -u,
	# is that name, and the words differ.
	"zsh|s/^.*NSNOW[^ ]*: parameter not set\$/a reading failed/; s/^nsnow: clock: .*/a reading failed/|the message of a failing reading"
)

# The grammar: one line each, NAME the name. FAIL makes the clock fail from
# there on; RELOAD unloads the builtin, or the special's module, and loads
# it again.
common=(
	'echo "r $NAME"' 'echo "o [${NAME:-w}] [${NAME-w}] [${NAME:+s}] [${NAME+s}]"' 'echo "n $(( ${#NAME} > 5 ))"'
	'echo "e [${NAME:=w}]"' '[[ -v NAME ]]; echo "v $?"' 'NAME=5; echo "as $NAME"' 'unset NAME; echo "u $?"'
	'declare NAME' 'typeset NAME; echo "t $?"' 'export NAME' 'readonly NAME; echo "ro $?"'
	'f() { local NAME; echo "l [${NAME-unset}]"; }; f' '(echo "s $NAME")' 'echo "c $(echo "$NAME")"'
	'echo "p $(printenv NAME || echo none)"' 'env | grep "^NAME=" || echo "env none"'
	'NAME=1 printenv NAME; echo "tmp $?"' 'echo "x $(export NAME; printenv NAME)"'
	'trap '\''echo "trap $NAME"'\'' USR1; kill -USR1 $$' 'trap '\''echo "exit $NAME"'\'' EXIT'
	'g() { echo "g $NAME"; printenv NAME; }; g' 'for i in 1 2; do echo "for $i $NAME"; done'
	'i=0; while (( i++ < 2 )); do printenv NAME || echo none; echo "w $NAME"; done' RELOAD
)
bash_only=(
	'echo "a [${NAME@a}] [${NAME[0]}] [${NAME[1]}] ${NAME@Q}"' 'test -v NAME; echo "tv $?"' 'declare -p NAME'
	'f() { local -I NAME; echo "li $NAME"; export NAME; printenv NAME; }; f'
	'f() { local -I NAME; unset NAME; echo "lu [${NAME-unset}]"; }; f' 'declare -n ref=NAME; echo "ref $ref"'
	'n=NAME; echo "ind ${!n}"' 'export -n NAME; echo "p $(printenv NAME || echo none)"'
)
zsh_only=(
	'echo "sub [${NAME[2,-1]}]"; [[ -n ${NAME[1]} ]]; echo "one $?"' 'echo "m $(( NAME > 0 )) $(( NAME - NAME < 0 ))"'
	'(( NAME + NAME > 0 )); echo "mm $?"' 'integer a=NAME+NAME; echo "i $(( a > 0 ))"' 'echo "+ ${+NAME}"'
	'n=NAME; echo "ind ${(P)n}"' 'f() { local NAME=3; echo "l $NAME"; }; f' FAIL FAIL
)
case $shell in
bash) statements=("${common[@]}" "${bash_only[@]}") ;;
zsh) statements=("${common[@]}" "${zsh_only[@]}") ;;
esac
rules=()
for entry in "${deliberate[@]}"; do
	IFS='|' read -r shells rule _ <<<"$entry"
	case $shells in both | "$shell") [ "$rule" = - ] || rules+=(-e "$rule") ;; esac
done

# An LCG of its own, so that a seed makes the same scripts in any bash:
# random N leaves a number below N in $r.
state=$seed
random() {
	state=$(((state * 1103515245 + 12345) % 2147483648))
	r=$(((state >> 8) % $1))
}

# One script: its lines, whether the name comes from the environment, and
# whether its clock fails (the fake builtin, then).
generate() {
	local n attributes=
	random 6
	lines=() n=$((r + 3)) from_env='' fails=''
	random 4
	((r == 0)) && from_env=yes
	while ((${#lines[@]} < n)); do
		random ${#statements[@]}
		line=${statements[r]}
		case $shell:$line in
		*:FAIL) [ -n "$fails" ] && continue
			fails=yes ;;
		zsh:RELOAD | zsh:*NAME[-:+=]* | zsh:*[-+]NAME* | zsh:*-v\ NAME* | zsh:*local* | zsh:*typeset* | zsh:*declare* | \
		zsh:*export* | zsh:*readonly* | zsh:*unset* | zsh:NAME=*)
			[ -n "$fails" ] && continue ;;
		bash:RELOAD) [ -n "$attributes$from_env" ] && continue ;;
		bash:*export* | bash:*readonly* | bash:*declare* | bash:*local* | bash:*unset*) attributes=yes ;;
		esac
		lines+=("$line")
	done
}

# Runs the lines as NSNOW or as the special; its status, stdout and stderr,
# normalised, in $work/NAME.
run() {
	local name=$1 load unload script line environment=() tokens
	case $shell:$name in
	bash:NSNOW) load="enable -f $loaded nsnow" unload="enable -d nsnow" ;;
	zsh:NSNOW) load="module_path=(${loaded%/*} \$module_path); zmodload nsnow" unload="zmodload -u nsnow" ;;
	bash:*) load=: unload=: ;;
	zsh:*) load="zmodload zsh/datetime" unload="zmodload -u zsh/datetime" ;;
	esac
	script=$load
	for line in "${lines[@]}"; do
		case $shell:$name:$line in
		*:RELOAD) line="$unload; $load" ;;
		zsh:NSNOW:FAIL) line='export NSNOW_FAKE_CLOCK_ERROR=1; set -u' ;;
		zsh:*:FAIL) line='zmodload -u zsh/datetime; set -u' ;;
		esac
		script+=$'\n'${line//NAME/$name}
	done
	[ -n "$from_env" ] && environment+=("$name=7")
	if [ "$name" = NSNOW ]; then
		environment+=(NSNOW_FAKE_TICKS=1234567)
		[ -n "$memcheck" ] && environment+=(valgrind -q --error-exitcode=99 --leak-check=full
			--log-file="$work/valgrind")
	else
		environment+=(LD_PRELOAD="$shim")
	fi
	env "${environment[@]}" "$shell" -fc "$script" >"$work/out" 2>"$work/err"
	echo "status $?" >>"$work/out"
	# Over the fake clock every reading is the same: a reading is R.
	tokens='{ while (match($0, /[0-9][0-9][0-9][0-9][0-9][0-9]+([.,][0-9]+)?/)) {
		v = substr($0, RSTART, RLENGTH); gsub(",", ".", v)
		if (!(v in t)) t[v] = "R" ++n (n > 1 && v + 0 < last ? "<" : "")
		if (fake) t[v] = "R"
		last = v + 0
		$0 = substr($0, 1, RSTART - 1) "@" t[v] "@" substr($0, RSTART + RLENGTH) }
		gsub("@", ""); print }'
	{
		awk -v fake="$fails" "$tokens" "$work/out"
		awk -v fake="$fails" "$tokens" "$work/err"
		[ -s "$work/valgrind" ] && cat "$work/valgrind"
	} | sed -e "s/$name/NSNOW/g; s#zsh/datetime#nsnow#g" "${rules[@]}" >"$work/$name"
	rm -f "$work/valgrind"
}

diverges() {
	loaded=$builtin
	[ -n "$fails" ] && loaded=$fake_builtin
	run EPOCHREALTIME
	run NSNOW
	! cmp -s "$work/EPOCHREALTIME" "$work/NSNOW"
}

# Drops lines, halves at a time and then one by one, while the script still
# disagrees.
minimise() {
	local size=$((${#lines[@]} / 2)) i kept
	((size > 0)) || size=1
	while ((size > 0)); do
		i=0 dropped=
		while ((i < ${#lines[@]} && ${#lines[@]} > 1)); do
			kept=("${lines[@]}")
			lines=("${kept[@]:0:i}" "${kept[@]:i+size}")
			if ((${#lines[@]} > 0)) && diverges; then
				dropped=yes
			else
				lines=("${kept[@]}")
				i=$((i + size))
			fi
		done
		[ -n "$dropped" ] && ((size == 1)) || size=$((size / 2))
	done
	diverges
}

failed=0
for ((script = 1; script <= count; script++)); do
	generate
	diverges || continue
	failed=$((failed + 1))
	minimise
	echo "DIVERGES $shell, seed $seed, script $script${from_env:+, NSNOW=7 in the environment}${fails:+, over the fake clock}:"
	printf '  %s\n' "${lines[@]//NAME/NSNOW}"
	diff "$work/EPOCHREALTIME" "$work/NSNOW" | sed 's/^/  /'
done
echo "$shell: $count scripts from seed $seed, $failed diverge"
[ "$failed" -eq 0 ]
