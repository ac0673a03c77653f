# shellcheck shell=bash
# What bash's programmable completion offers for a command line, found as
# bash finds it: the compspec of the command word, or else of its last
# part after a slash; with bash-completion, its default compspec first
# loads the completion by the command's name from the completions folder.
# The compspec's function is called with COMP_WORDS, COMP_CWORD, COMP_LINE
# and COMP_POINT set for a cursor at the end of the line, and the
# candidates printed, one a line; options that bash would act on too, as
# -o default's files, are printed as "options: ...".
# usage: bash --norc tests/shell/complete_in_bash.sh COMPLETIONS BUILTIN loaded|-|unloaded sourced|bash-completion LINE
completions=${1:?} builtin=${2:?} state=${3:?} loading=${4:?} line=${5:?}
case $state in
loaded) enable -f "$builtin" nsnow || exit 99 ;;
unloaded) { enable -f "$builtin" nsnow && enable -d nsnow; } || exit 99 ;;
esac
case $loading in
sourced) . "$completions/nsnow" || exit 99 ;;
bash-completion)
	. /usr/share/bash-completion/bash_completion || exit 99
	# Where a user's own completions are, under the folder's parent: a
	# folder named completions, which holds one file for each command.
	export BASH_COMPLETION_USER_DIR
	BASH_COMPLETION_USER_DIR=$(dirname "$completions")
	;;
esac
read -ra COMP_WORDS <<<"$line"
[[ $line == *' ' ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
command=${COMP_WORDS[0]}
cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
compspec() {
	complete -p "$command" 2>/dev/null || complete -p "${command##*/}" 2>/dev/null
}
# The function and the other options of "complete [options] -F function
# name".
parse() { # compspec
	local words i
	read -ra words <<<"$1"
	fn='' options=()
	for ((i = 1; i < ${#words[@]} - 1; i++)); do
		if [ "${words[i]}" = -F ]; then
			fn=${words[++i]}
		else
			options+=("${words[i]}")
		fi
	done
	[ -n "$fn" ] || { echo "no completion function: [$1]" >&2; exit 1; }
}
# bash tries again after a default function that returns 124.
if ! spec=$(compspec) && spec=$(complete -p -D 2>/dev/null); then
	parse "$spec"
	"$fn" "$command" "$cur" "$prev"
	[ $? = 124 ] && spec=$(compspec)
fi
parse "$spec"
"$fn" "$command" "$cur" "$prev"
((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
((${#options[@]} == 0)) || echo "options: ${options[*]}"
