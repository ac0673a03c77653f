#!/bin/sh
# Runs a test that needs root or the network, or writes outside its build
# folder, only when asked: the presets that run such tests set
# NSNOW_SYSTEM_TESTS=yes, and a bare ctest skips them, saying how to ask.
# usage: tests/asked.sh COMMAND [ARG...]
[ "${NSNOW_SYSTEM_TESTS:-}" = yes ] || {
	echo "SKIP: needs root, the network or the source folder: run by its preset (tests/README.md), or with NSNOW_SYSTEM_TESTS=yes"
	exit 77
}
exec "$@"
