# What zsh's completion system offers for a command line, as a user at the
# terminal gets it: an interactive zsh -f on a pseudo-terminal (zsh/zpty)
# runs compinit over the completions folder, the line is typed with a Tab,
# and each candidate that a completion function adds is printed, one a line,
# with any message as "message: TEXT". compinit keeps what it finds in
# DUMP, which later runs read in place of every function's first line.
# usage: zsh -f tests/shell/complete_in_zsh.zsh COMPLETIONS MODULE loaded|-|unloaded LINE DUMP
completions=${1:?} module=${2:?} builtin=${3:?} line=${4:?} dump=${5:?}
zmodload zsh/zpty || exit 1
work=$(mktemp -d) || exit 1
load=
case $builtin in
loaded) load="module_path=(${(q)module:h} \$module_path); zmodload nsnow || exit 99" ;;
unloaded) load="module_path=(${(q)module:h} \$module_path); zmodload nsnow && zmodload -u nsnow || exit 99" ;;
esac
# compadd is what completion functions call to add candidates: this one
# notes them, and adds them as zsh's own does.
cat >$work/setup <<SETUP
bindkey -e
fpath=(${(q)completions} \$fpath)
autoload -Uz compinit && compinit -u -d ${(q)dump}
zstyle ':completion:*:messages' format 'message: %d'
$load
compadd() {
	local -a hits
	if (( ! \${@[(I)-[OAD]]} )); then
		builtin compadd -O hits "\$@"
		(( \$#hits )) && print -rl -- \$hits >>$work/hits
	fi
	builtin compadd "\$@"
}
SETUP
: >$work/hits
# The terminal's type, whatever the caller's: zpty's shell takes exported
# parameters alone.
export TERM=vt100
zpty shell zsh -f -i || { rm -rf $work; exit 1; }
# Set once the terminal's shell has started, whose fork would run it too.
trap 'rm -rf $work' EXIT
# Keys typed before the prompt are lost as the line editor starts.
zpty -w shell "PS1='ready''> '; . $work/setup"
zpty -r shell output '*ready> *' || exit 1
# The line and a Tab; then the line is cleared and the shell says it is
# done, in words that its echo of the command does not contain.
zpty -w -n shell "$line"$'\t'
zpty -w -n shell $'\C-u'
zpty -w shell 'print done-$((6 * 7))'
zpty -r shell output '*done-42*' || exit 1
zpty -d shell
# The messages, as zsh lists them under the line.
{ cat $work/hits; print -r -- ${(S)output//$'\e'*[[:alpha:]]/} | grep -ao 'message: [[:alnum:] ]*'; } | sort -u
