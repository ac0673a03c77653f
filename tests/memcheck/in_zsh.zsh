# $NSNOW loaded, read, unloaded and loaded again in zsh; unloaded while
# the builtin runs, by a math function and by a trap in the name's
# subscript, and loaded again; then a temporary assignment refused, which
# ends the script.
# usage: zsh -f in_zsh.zsh MODULE_DIR
module_path=($1)
zmodload nsnow || exit 99
for ((i = 0; i < 2000; i++)); do x=$NSNOW; done
zmodload -u nsnow
zmodload nsnow
unl() { zmodload -u nsnow; return 1; }
functions -M unl 0 0
a=()
nsnow -v 'a[unl()]'
zmodload nsnow
TRAPUSR1() { zmodload -u nsnow; }
nsnow -v 'a[$(kill -USR1 $$; echo 2)]'
zmodload nsnow
f() { :; }
NSNOW=1 f
