#!/bin/sh
# Writes the link stub through which a cross-built macOS C++ program takes
# its C++ library from the system's /usr/lib/libc++.1.dylib, as a program
# built on a Mac does. The stub exports exactly what the program's objects
# need and neither they nor libSystem define: the rest of that need is the
# C++ library's, and a Mac's libc++ binds it at load time.
# usage: macos-libcxx-stub.sh LLVM_BIN LIBSYSTEM_TBD STUB OBJECT_OR_ARCHIVE...
set -eu
llvm=$1 system=$2 stub=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

symbols() { "$llvm/llvm-nm" --arch=all -j "$@" | grep '^_' | sort -u; }
symbols -u "$@" >"$work/needed"
symbols --defined-only "$@" >"$work/defined"
sed "s/[][,' ]/\n/g" "$system" | grep '^_' | sort -u >"$work/system"
# The linker makes ___dso_handle itself.
comm -23 "$work/needed" "$work/defined" | comm -23 - "$work/system" |
	grep -vx '___dso_handle' >"$work/libcxx"

{
	printf '%s\n' '--- !tapi-tbd' 'tbd-version: 4' 'targets: [ x86_64-macos, arm64-macos ]' \
		"install-name: '/usr/lib/libc++.1.dylib'" 'exports:' \
		'  - targets: [ x86_64-macos, arm64-macos ]' '    symbols: ['
	sed "s/.*/      '&',/" "$work/libcxx"
	printf '%s\n' '    ]' '...'
} >"$stub"
