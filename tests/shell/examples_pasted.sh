# shellcheck shell=sh disable=SC2154 # examples_test.sh, which sources this, sets work and the rest
# The manual's prompt, trace, mean and deadline blocks as people use them:
# pasted into an interactive bash or zsh under tmux, as a terminal pastes
# (bracketed, so that the shell takes the block as one command line), beside
# the user's own settings. Each case is one line: the shell, a line typed
# first (the user's settings), the examples pasted, each followed by Enter,
# the lines typed then (one at a time, Enter after each; a line "paste: X"
# pastes X, \n for a newline) and an Enter on an empty line, then an awk
# program over the screen, and what it prints. The program has within(n,
# low, high[, name]), which says whether low <= n < high, naming high so,
# and span, the microseconds from before the first paste to the last
# prompt; every line that reads as an error is printed as one.
# Sourced by examples_test.sh, which it ends.
tmux_() { tmux -S "$work/tmux" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/home"
# The prompts on the screen so far: sh> and what the recipes put before.
prompts() { tmux_ capture-pane -p -J -S - -t nsnow | grep -c 'sh>\( \|$\)'; }
# Enter, and wait for the next prompt, a bounded number of times.
enter() {
	before=$(prompts)
	tmux_ send-keys -t nsnow Enter
	tries=0
	while [ "$(prompts)" -le "$before" ]; do
		[ "$(tmux_ display-message -p -t nsnow '#{pane_dead}')" = 0 ] && [ $tries -lt 400 ] || return 1
		tries=$((tries + 1))
		sleep 0.05
	done
}
paste_in() { # text
	printf '%s' "$1" | tmux_ load-buffer -b nsnow - && tmux_ paste-buffer -p -d -b nsnow -t nsnow && enter
}

p() { # shell typed examples lines program printed
	case $1 in
	bash) run='bash --norc --noprofile -i' ;;
	zsh) run='zsh -f -i' ;;
	esac
	# A socket's path has a limit, which a long TMPDIR passes: say so at once.
	tmux_ new-session -d -s nsnow -x 200 -y 50 env -i HOME="$work/home" PATH="$PATH" TERM=screen \
		INPUTRC=/dev/null PS1='sh> ' $run 2>"$work/tmux.err" || {
		check "$1 pasted: tmux starts" "" "$(cat "$work/tmux.err")"
		return
	}
	tmux_ set-option -t nsnow remain-on-exit on >/dev/null
	# Keys typed before the line editor starts would be lost.
	tries=0
	while [ "$(prompts)" = 0 ] && [ $tries -lt 400 ]; do tries=$((tries + 1)); sleep 0.05; done
	case $1 in
	bash) tmux_ send-keys -t nsnow -l "cd $work/run; $2" ;;
	zsh) tmux_ send-keys -t nsnow -l "cd $work/run; module_path=(${zsh_module%/*} \$module_path); $2" ;;
	esac
	enter
	start=$(nsnow)
	for name in $3; do
		paste_in "$(block "$name" | builtin_at "$bash_builtin")
"
	done
	printf '%s\n' "$4" | while IFS= read -r line; do
		case $line in
		'paste: '*) paste_in "$(printf '%b' "${line#paste: }")" ;;
		?*) tmux_ send-keys -t nsnow -l "$line" && enter ;;
		esac
	done
	enter
	span=$(( ($(nsnow) - start) / 1000 ))
	tmux_ capture-pane -p -J -S - -t nsnow >"$work/screen"
	tmux_ kill-session -t nsnow
	check "$1 pasted, after '$2': $3, then '$4'" "$(printf '%b' "$6")" "$(awk -v span="$span" '
		function within(n, low, high, name) {
			if (name == "") name = high
			return n >= low && n < high ? low " to " name : n " not " low " to " name
		}
		{ sub(/ +$/, "") }
		/rror|not found|unbound|not set|[Pp]ane is dead/ { print "error: " $0 }
		'"$5" "$work/screen")"
}

# The prompt's time, in ms, on the prompt after the last line typed.
took='/^[0-9]+ ms sh>$/ { print within($1, '
for shell in bash zsh; do
	case $shell in
	bash) user_hooks="PS0='[started]\\n' PROMPT_COMMAND='echo ran'" prompt=bash-prompt trace=bash-trace first='[started]' ;;
	zsh) user_hooks='mine() { print ran; }; precmd_functions=(mine); preexec_functions=(mine)'
		prompt=zsh-prompt trace=zsh-trace first=ran ;;
	esac
	p $shell : $prompt 'sleep 0.3' "$took"'300, 1300) }' '300 to 1300'
	# The user's PS0 (zsh: preexec hook) still prints as the line starts,
	# and their PROMPT_COMMAND (precmd hook) before the prompt.
	p $shell "$user_hooks" $prompt 'sleep 0.3' "$took"'300, 1300); print "before the prompt: " prev }
		prev ~ /sh> sleep 0.3$/ { print "after the line: " $0 } { prev = $0 }' "after the line: $first\n300 to 1300\nbefore the prompt: ran"
	p $shell : "$prompt $prompt" 'sleep 0.3' "$took"'300, 1300) }' '300 to 1300'
	# Under set -e, the empty line at the end, with nothing to show, leaves
	# the shell at its prompt.
	p $shell 'set -e' $prompt 'sleep 0.3' "$took"'300, 1300) } NF { last = $0 } END { print last }' '300 to 1300\nsh>'
	p $shell 'set -u' $prompt 'sleep 0.3' "$took"'300, 1300) }' '300 to 1300'
	# A command line of two commands, pasted.
	p $shell : $prompt 'paste: sleep 0.3\nsleep 0.3' "$took"'600, 1600) }' '600 to 1600'
	# README's lines, typed one at a time: the user's t0 is theirs.
	p $shell : $prompt 't0=$NSNOW
sleep 1
echo "took $(( NSNOW - t0 )) ns"' '/^took/ { print within($2, 1000000000, 2000000000) }' '1000000000 to 2000000000'
	# Two lines 0.2 s apart, traced from the paste on, after a command line
	# of 0.3 s.
	p $shell : "$prompt $trace" 'sleep 0.3
sleep 0.2; : done' '/ us: sleep 0.2$/ { s = $2 } / us: : done$/ { d = $2 }
		END { print within(s, 300000, span, "span"), within(d - s, 200000, span, "span") }' \
		'300000 to span 200000 to span'
	# In a prompt that times each command line.
	p $shell : "$prompt mean" '' '/^square:/ { print within($2, 1, span * 1000 / 10000, "span a run") }' '1 to span a run'
	p $shell 'pidfile=/' deadline 'wait_for 0.5 false; echo "status $?"' '/^status/' 'status 1'
done
report
exit
