# $NSNOW loaded, read and unloaded in bash, from within a function whose
# local -I copy outlives the builtin; and a special variable assigned.
# usage: bash in_bash.sh BUILTIN
# shellcheck shell=bash
enable -f "$1" nsnow
for ((i = 0; i < 2000; i++)); do x=$NSNOW; done
: "$x"
nsnow -v IFS
set -- a1b2c3
set -- $1
f() { local -I NSNOW; enable -d nsnow; : "$NSNOW"; }
f
