#!/bin/sh
# The emulator for the Windows build: runs a program under Wine in the build
# tree's own prefix. Wine makes a prefix on first use and goes on setting it
# up in the background, and a process started meanwhile can fail to start
# (CreateProcess error 1359), so a new prefix is made and left to settle
# first.
# usage: wine-run.sh PREFIX PROGRAM [ARG...]
set -eu
WINEPREFIX=$1
WINEDEBUG=-all
export WINEPREFIX WINEDEBUG
shift
if [ ! -f "$WINEPREFIX/system.reg" ]; then
	wineboot --init >/dev/null 2>&1
	wineserver --wait
fi
exec wine "$@"
