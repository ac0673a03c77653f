# fish completion for nsnow, which takes no arguments and no files.
complete -c nsnow -f
