#!/bin/sh
# The completions of completions/ in the real shells: each case is one line,
# the shell (bash with the file sourced by hand, or found by
# bash-completion's loading on demand; zsh through compinit; fish), the
# builtin (loaded, - for none, or unloaded after loading; in bash, aliased
# adds alias nsnow=nsnow), the command line
# typed, with the cursor at its end, and the candidates offered, sorted, a
# message as zsh shows it among them. The shells run in a folder that holds
# a file, which a completion that offered files would offer.
# The command is on the PATH, as where it is installed: fish loads the
# completion of a command that it finds. The shells get no other variable
# from the caller's environment, whose names bash and zsh would offer.
# usage: tests/shell/completion_test.sh BASH_BUILTIN ZSH_MODULE COMMAND
set -u
. "$(dirname "$0")/../check.sh"
here=$(cd "$(dirname "$0")" && pwd)
completions=$(cd "$here/../../completions" && pwd)
bash_builtin=${1:?usage: completion_test.sh BASH_BUILTIN ZSH_MODULE COMMAND} zsh_module=${2:?}
PATH=$(dirname "${3:?}"):$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cwd" && : >"$work/cwd/a-file" && cd "$work/cwd" || exit 1

clean() { env -i HOME="$work" PATH="$PATH" "$@"; }
offered() { # shell builtin line
	case $1 in
	bash) clean bash --norc "$here/complete_in_bash.sh" "$completions" "$bash_builtin" "$2" sourced "$3" ;;
	bash-completion)
		clean bash --norc "$here/complete_in_bash.sh" "$completions" "$bash_builtin" "$2" bash-completion "$3" ;;
	zsh) clean zsh -f "$here/complete_in_zsh.zsh" "$completions" "$zsh_module" "$2" "$3" "$work/zcompdump" ;;
	fish) clean fish --no-config -c 'set -p fish_complete_path $argv[1]; complete -C $argv[2]' \
		"$completions" "$3" | cut -f1 ;;
	esac
}
# What complete -v offers at the prompt of the same shell, for a prefix:
# the variables of bash, and of bash-completion where it is loaded.
at_prompt() { # shell prefix
	case $1 in
	bash) clean bash --norc -c 'compgen -v -- "$1"' bash "$2" ;;
	bash-completion)
		clean bash --norc -c '. /usr/share/bash-completion/bash_completion && compgen -v -- "$1"' bash "$2" ;;
	esac | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}
c() { # shell builtin line candidates
	offered "$1" "$2" "$3" >"$work/out" 2>"$work/err"
	status=$?
	check "$1, builtin $2: '$3'" "[$4] status 0 stderr: " \
		"[$(tr '\n' ' ' <"$work/out" | sed 's/ $//')] status $status stderr: $(cat "$work/err")"
}

for shell in bash bash-completion; do
	c $shell loaded 'nsnow ' '-v'
	c $shell loaded 'nsnow -' '-v'
	c $shell loaded 'nsnow -v BASH_V' 'BASH_VERSINFO BASH_VERSION'
	# What complete -v offers at the prompt: not the function's locals, nor
	# the COMP_ variables that bash sets while it runs.
	c $shell loaded 'nsnow -v cu' "$(at_prompt $shell cu)"
	c $shell loaded 'nsnow -v COMP_' "$(at_prompt $shell COMP_)"
	c $shell aliased,loaded 'nsnow ' '-v'
	c $shell loaded 'nsnow -v t ' ''
	c $shell loaded 'nsnow x BASH_V' ''
	c $shell loaded '/usr/bin/nsnow ' ''
	c $shell - 'nsnow ' ''
	c $shell - 'nsnow -v BASH_V' ''
	c $shell unloaded 'nsnow -v BASH_V' ''
done
# bash and zsh complete the builtin's own variable with the rest.
c bash loaded 'nsnow -v NSNO' 'NSNOW'
c zsh loaded 'nsnow ' '-v'
c zsh loaded 'nsnow -' '-v'
c zsh loaded 'nsnow -v ZSH_V' 'ZSH_VERSION'
c zsh loaded 'nsnow -v NSNO' 'NSNOW'
c zsh loaded 'nsnow -v t ' 'message: no arguments'
c zsh loaded 'nsnow x ZSH_V' ''
c zsh loaded '/usr/bin/nsnow ' 'message: no arguments'
c zsh - 'nsnow ' 'message: no arguments'
c zsh - 'nsnow -v ZSH_V' 'message: no arguments'
c zsh unloaded 'nsnow -v ZSH_V' 'message: no arguments'
c fish - 'nsnow ' ''
c fish - 'nsnow a' ''
c fish - 'nsnow -' ''

report
