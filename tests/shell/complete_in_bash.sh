# shellcheck shell=bash
# What bash's programmable completion offers for a command line, found as
# bash finds it: the compspec of the command word, or else of its last
# part after a slash; with bash-completion, its default compspec first
# loads the completion by the command's name from the completions folder.
# The compspec's function is called as bash calls it: with COMP_WORDS,
# COMP_CWORD, COMP_LINE, COMP_POINT, COMP_TYPE and COMP_KEY set only while
# it runs, for a cursor at the end of the line, and none of this script's
# variables, so that what it sees is what it would see at the prompt. The
# candidates are printed, one a line; options that bash would act on too,
# as -o default's files, are printed as "options: ...". Each state is
# loaded (the builtin), unloaded (loaded, then unloaded), aliased (alias
# nsnow=nsnow) or -.
# usage: bash --norc tests/shell/complete_in_bash.sh COMPLETIONS BUILTIN STATE[,STATE] sourced|bash-completion LINE
completions=${1:?} builtin=${2:?} state=${3:?} loading=${4:?} line=${5:?}
case ,$state, in *,loaded,* | *,unloaded,*) enable -f "$builtin" nsnow || exit 99 ;; esac
case ,$state, in *,unloaded,*) enable -d nsnow || exit 99 ;; esac
# As at the prompt, where aliases are expanded.
case ,$state, in *,aliased,*) shopt -s expand_aliases && alias nsnow=nsnow ;; esac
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
read -ra words <<<"$line"
command=${words[0]}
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
bind() { # line
	read -ra COMP_WORDS <<<"$1"
	[[ $1 == *' ' ]] && COMP_WORDS+=("")
	COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$1 COMP_POINT=${#1} COMP_TYPE=9 COMP_KEY=9
}
call() { # function
	"$1" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
	set -- $?
	unset COMP_WORDS COMP_CWORD COMP_LINE COMP_POINT COMP_TYPE COMP_KEY
	return "$1"
}
# bash tries again after a default function that returns 124, which the
# first call, loading, gives in place of candidates.
if ! spec=$(compspec) && spec=$(complete -p -D 2>/dev/null); then
	parse "$spec"
	bind "$line"
	call "$fn"
	[ $? = 124 ] && spec=$(compspec)
fi
parse "$spec"
# The candidates of a call without this script's variables.
(
	bind "$line"
	set -- "$fn"
	unset completions builtin state loading line words command spec fn options
	call "$1"
	((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
)
((${#options[@]} == 0)) || echo "options: ${options[*]}"
