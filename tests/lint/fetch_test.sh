#!/bin/sh
# tools/fetch keeps only what it fetched whole: each case's tool fails after
# writing its output in part, as mmdebstrap does for a misspelt suite, and
# the fetch must fail, say why, and leave nothing at its cache path, so that
# the next run fetches again. The tools are stand-ins on the PATH; nothing
# is fetched.
# usage: tests/lint/fetch_test.sh
set -u
. "$(dirname "$0")/../check.sh"
fetch=$(cd "$(dirname "$0")/../.." && pwd)/tools/fetch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cd "$work" || exit 1
XDG_CACHE_HOME=$work/cache PATH=$work/bin:$PATH
export XDG_CACHE_HOME PATH

# A stand-in for TOOL that writes an empty file at each .part argument and
# a folder with a file in it where it runs, says MESSAGE and fails.
stand_in() { # tool message
	printf '#!/bin/sh\nfor a; do case $a in *.part) : >"$a" ;; esac; done\nmkdir -p node_modules && : >node_modules/x\necho "%s" >&2\nexit 1\n' \
		"$2" >"$work/bin/$1"
	chmod +x "$work/bin/$1"
}

t() { # name tool message WHAT...
	name=$1 tool=$2 message=$3
	shift 3
	stand_in "$tool" "$message"
	err=$("$fetch" "$@" 2>&1 >/dev/null)
	status=$?
	where=$("$fetch" --where "$@")
	check "$name: status" 1 "$status"
	check "$name: says why" yes "$(echo "$err" | grep -qF "$message" && echo yes)"
	check "$name: leaves nothing" "" "$(for f in "$where"*; do [ -e "$f" ] && echo "$f"; done)"
}

t 'a chroot of a misspelt suite' mmdebstrap 'E: misspelt: no such suite' chroot misspelt amd64 bash
t 'the workflow checkers' npm 'npm ERR! network' workflow-lint
report
