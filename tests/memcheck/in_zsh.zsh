# $NSNOW loaded, read, unloaded and loaded again in zsh; then a temporary
# assignment refused, which ends the script.
# usage: zsh -f in_zsh.zsh MODULE_DIR
module_path=($1)
zmodload nsnow
for ((i = 0; i < 2000; i++)); do x=$NSNOW; done
zmodload -u nsnow
zmodload nsnow
f() { :; }
NSNOW=1 f
