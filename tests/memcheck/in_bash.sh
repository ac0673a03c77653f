# $NSNOW loaded, read (as an expansion, in arithmetic, by a test, by local,
# and by ${NSNOW:=word}, as readings come back over a clock that fails after
# loading, and in a local -I copy unset) and unloaded in bash, from within a
# function whose local -I copy outlives the builtin; a special variable
# assigned; a key assigned under assoc_expand_once; NSNOW exported to a
# child; a local -I copy made an array; and loaded again, read-only, and
# unloaded by a trap while nsnow -v expands its subscript.
# usage: bash in_bash.sh BUILTIN [CLOCK_ERROR]
# With CLOCK_ERROR, the fake clock fails with it from once the builtin has
# loaded.
# shellcheck shell=bash
builtin=$1
enable -f "$builtin" nsnow || exit 99
[ $# -lt 2 ] || export NSNOW_FAKE_CLOCK_ERROR="$2"
for ((i = 0; i < 2000; i++)); do x=$NSNOW; done
: "$x" "${#NSNOW}" "${NSNOW@a}"
[[ -v NSNOW ]]
: "${NSNOW:=0}"
# shellcheck disable=SC2016 # for eval to expand, as a reading comes back
NSNOW_FAKE_CLOCK_ERROR=0 eval ': "$NSNOW"'
u() { local -I NSNOW; unset NSNOW; : "${NSNOW:=0}"; NSNOW_FAKE_CLOCK_ERROR=0 eval ': "${NSNOW-}"'; NSNOW=1; }
u
h() { local -i t0=NSNOW; local NSNOW; : "$t0"; }
h
nsnow -v IFS
set -- a1b2c3
set -- $1
unset IFS
declare -A k
shopt -s assoc_expand_once
nsnow -v "k[it's]"
: "${k[*]}"
shopt -u assoc_expand_once
export NSNOW
printenv NSNOW >/dev/null
g() { local -I NSNOW; declare -a NSNOW; NSNOW[1]=x; }
g
f() { local -I NSNOW; enable -d nsnow; : "$NSNOW"; }
f
NSNOW_FAKE_CLOCK_ERROR=0 enable -f "$builtin" nsnow || exit 99
readonly NSNOW
trap 'enable -d nsnow' USR1
a=()
# shellcheck disable=SC2016 # the subscript is for nsnow -v to expand
nsnow -v 'a[$(sleep 1; kill -USR1 $$; sleep 1; echo 1)]'
: "${a[1]}"
