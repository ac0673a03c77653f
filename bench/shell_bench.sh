#!/bin/sh
# What a reading costs from inside a shell script, in bash and in zsh: the
# command through $(...), the builtin's nsnow -v, $NSNOW as a word and in
# arithmetic, $EPOCHREALTIME (the wall clock, for scale), $RANDOM (the
# shell's cheapest dynamic variable) and $(date +%s%N), each as one turn of
# a loop that
# assigns the reading, beside the same loop assigning a constant and running
# the builtin true, the least any builtin costs. Each
# reports the interval across an empty step: two readings in a row, the
# second such pair after the loop, as the first meets a cold shell. Rounds
# interleave the ways in an order turned by one each round; medians are
# printed.
#
# usage: bench/shell_bench.sh COMMAND BASH_BUILTIN ZSH_MODULE [rounds]
set -eu
NSNOW_COMMAND=${1:?usage: shell_bench.sh COMMAND BASH_BUILTIN ZSH_MODULE [rounds]}
bash_builtin=${2:?} zsh_module=${3:?} rounds=${4:-15}
export NSNOW_COMMAND rounds

# Run by bash and by zsh alike; each way is written out, as a helper
# function would add its own cost to the cheap ones.
measure='
# $EPOCHREALTIME as nanoseconds: bash gives six decimals, zsh nine.
ns() { local f=${1#*.}000000000; REPLY=${1%.*}${f:0:9}; }
for ((round = 0; round < rounds; round++)); do
	for ((k = 0; k < 9; k++)); do
		case $(( (round + k) % 9 )) in
		0)	n=200
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$("$NSNOW_COMMAND"); done; nsnow -v t1
			for pair in warm-up measured; do a=$("$NSNOW_COMMAND"); b=$("$NSNOW_COMMAND"); done
			echo "command $(( (t1 - t0) / n )) $((b - a))" ;;
		1)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do nsnow -v x; done; nsnow -v t1
			for pair in warm-up measured; do nsnow -v a; nsnow -v b; done
			echo "builtin $(( (t1 - t0) / n )) $((b - a))" ;;
		2)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$EPOCHREALTIME; done; nsnow -v t1
			for pair in warm-up measured; do a=$EPOCHREALTIME; b=$EPOCHREALTIME; done
			ns $a; a=$REPLY; ns $b; b=$REPLY
			echo "EPOCHREALTIME $(( (t1 - t0) / n )) $((b - a))" ;;
		3)	n=100
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$(date +%s%N); done; nsnow -v t1
			for pair in warm-up measured; do a=$(date +%s%N); b=$(date +%s%N); done
			echo "date $(( (t1 - t0) / n )) $((b - a))" ;;
		4)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=1; done; nsnow -v t1
			echo "assignment $(( (t1 - t0) / n )) -" ;;
		5)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do true; done; nsnow -v t1
			echo "true $(( (t1 - t0) / n )) -" ;;
		6)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$NSNOW; done; nsnow -v t1
			for pair in warm-up measured; do a=$NSNOW; b=$NSNOW; done
			echo "variable $(( (t1 - t0) / n )) $((b - a))" ;;
		7)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$((NSNOW)); done; nsnow -v t1
			for pair in warm-up measured; do a=$((NSNOW)); b=$((NSNOW)); done
			echo "arithmetic $(( (t1 - t0) / n )) $((b - a))" ;;
		8)	n=20000
			nsnow -v t0; for ((i = 0; i < n; i++)); do x=$RANDOM; done; nsnow -v t1
			echo "RANDOM $(( (t1 - t0) / n )) -" ;;
		esac
	done
done
'

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
for shell in bash zsh; do
	case $shell in
	bash) load="enable -f $bash_builtin nsnow" ;;
	zsh) load="module_path=($(dirname "$zsh_module") \$module_path); zmodload nsnow zsh/datetime" ;;
	esac
	"$shell" -fc "$load; $measure" | sed "s/^/$shell /" >>"$samples"
done

# The median of a column (3: per reading, 4: empty step) for a shell and a way.
median_of() {
	awk -v s="$1" -v w="$2" -v c="$3" '$1 == s && $2 == w { print $c }' "$samples" | median
}

printf '| shell | each turn of the loop | per reading (µs) | empty step (µs) |\n|---|---|---:|---:|\n'
for shell in bash zsh; do
	for way in command builtin variable arithmetic EPOCHREALTIME RANDOM date assignment true; do
		per=$(median_of $shell $way 3) step=$(median_of $shell $way 4)
		case $way in
		command) label='`x=$(nsnow)`' ;;
		builtin) label='`nsnow -v x`' ;;
		variable) label='`x=$NSNOW`' ;;
		arithmetic) label='`x=$((NSNOW))`' ;;
		EPOCHREALTIME) label='`x=$EPOCHREALTIME`' ;;
		RANDOM) label='`x=$RANDOM`' step=- ;;
		date) label='`x=$(date +%s%N)`' ;;
		assignment) label='`x=1` (no reading)' step=- ;;
		true) label='`true` (a builtin that does nothing)' step=- ;;
		esac
		[ "$step" = - ] || step=$(awk -v n="$step" 'BEGIN { printf "%.1f", n / 1000 }')
		printf '| %s | %s | %s | %s |\n' "$shell" "$label" \
			"$(awk -v n="$per" 'BEGIN { printf "%.2f", n / 1000 }')" "$step"
	done
done
echo
for shell in bash zsh; do
	awk -v s=$shell -v b="$(median_of $shell builtin 3)" -v v="$(median_of $shell variable 3)" \
		-v e="$(median_of $shell EPOCHREALTIME 3)" -v c="$(median_of $shell command 3)" \
		-v r="$(median_of $shell RANDOM 3)" 'BEGIN {
		printf "%s: $NSNOW costs %.2f× $RANDOM and %.2f× $EPOCHREALTIME, nsnow -v %.2f× $EPOCHREALTIME; $(nsnow) costs %.0f× $NSNOW\n", s, v / r, v / e, b / e, c / v }'
done
