#!/bin/sh
# Whether a release's real bash and zsh are those its row of
# packaging/shells gives, the bash by major and minor as the builtin's guard
# compares it: run in the release (its container, or through a PREFIX that
# enters its chroot), on GitHub's runners and here. A release that moves
# fails on the day its shell changes, naming the new one; the row is then
# the fix, and the shell table run after this proves the new shell.
# usage: tests/shell/release_row.sh NAME [PREFIX...]
set -u
name=${1:?usage: release_row.sh NAME [PREFIX...]}
shift
row=$(awk -v name="$name" '($1 == "release" || $1 == "homebrew") && $2 == name {
	print "bash " $3 ", zsh " $4 }' "$(dirname "$0")/../../packaging/shells")
# shellcheck disable=SC2016 # expanded by the release's own shells
real="bash $("$@" bash -c 'echo "${BASH_VERSINFO[0]}.${BASH_VERSINFO[1]}"'), zsh $("$@" zsh -fc 'echo $ZSH_VERSION')"
if [ "$row" = "$real" ]; then
	echo "$name: $real, as its row of packaging/shells says"
else
	echo "packaging/shells: the row of $name says ${row:-nothing}; its shells are $real" >&2
	exit 1
fi
