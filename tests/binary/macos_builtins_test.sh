#!/bin/sh
# Checks the shell builtins of a macOS cross build with LLVM's Mach-O tools,
# since no shell here can load them: each is a bundle with a slice for each
# kind of Mac, signed, exporting what its shell looks up, and needing only
# libSystem and the shell's own functions and data, which it looks up in
# one namespace, as on Linux, in whichever shell loads it; and never
# unloaded once loaded.
# usage: tests/binary/macos_builtins_test.sh LLVM_BIN LIBSYSTEM_TBD BASH_BUILTIN BASH_HEADERS ZSH_MODULE ZSH_HEADERS
set -u
usage='usage: macos_builtins_test.sh LLVM_BIN LIBSYSTEM_TBD BASH_BUILTIN BASH_HEADERS ZSH_MODULE ZSH_HEADERS'
llvm=${1:?$usage} system=${2:?$usage}
. "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/macho.sh"

sed "s/[][,' ]/\n/g" "$system" | grep -E '^[_A-Za-z][_A-Za-z0-9]*$' | sort -u >"$work/libSystem"
# A two-level image binds each symbol to one library as it is linked.
twolevel() { "$llvm/llvm-otool" -hv "$1" | awk 'NR == 3' | grep -c TWOLEVEL; }
exports() { "$llvm/llvm-nm" -gUj "$1" | grep -vx '_clock_failure\|_mach_[a-z_]*' | sort | tr '\n' ' '; }
# Whether it keeps itself loaded, as it must: an initializer that opens
# itself again, for dyld never to remove it.
stays_loaded() {
	"$llvm/llvm-otool" -l "$1" | grep -q 'sectname __mod_init_func' &&
		[ "$("$llvm/llvm-nm" -uj "$1" | grep -cx '_dladdr\|_dlopen')" = 2 ] && echo yes || echo no
}
# What it takes from neither libSystem nor the shell, whose headers declare
# what it has.
strangers() { # object, headers
	"$llvm/llvm-nm" -uj "$1" | sort -u | comm -23 - "$work/libSystem" | sed 's/^_//' |
		while read -r symbol; do
			grep -rqw -- "$symbol" "$2" || printf '%s ' "$symbol"
		done
}

check_builtin() { # name, object, headers, exports
	check "$1: universal" "x86_64 arm64" "$("$llvm/llvm-lipo" -archs "$2" | sed 's/ *$//')"
	for slice in x86_64:X86_64:10.13 arm64:ARM64:11.0; do
		arch=${slice%%:*} rest=${slice#*:}
		cpu=${rest%%:*} minos=${rest#*:}
		thin=$work/$1-$arch
		"$llvm/llvm-lipo" "$2" -thin "$arch" -output "$thin"
		check "$1 $arch: Mach-O bundle" "$cpu BUNDLE" "$(header "$thin")"
		check "$1 $arch: one namespace" "0" "$(twolevel "$thin")"
		check "$1 $arch: minimum macOS" "$minos" "$(minimum_os "$thin")"
		check "$1 $arch: code signature" "yes" "$(has_command "$thin" LC_CODE_SIGNATURE)"
		check "$1 $arch: libraries" "/usr/lib/libSystem.B.dylib " "$(libraries "$thin")"
		check "$1 $arch: exports" "$4" "$(exports "$thin")"
		check "$1 $arch: stays loaded" "yes" "$(stays_loaded "$thin")"
		check "$1 $arch: nothing but libSystem's and the shell's" "" "$(strangers "$thin" "$3")"
	done
}

check_builtin bash "${3:?$usage}" "${4:?$usage}" "_nsnow_builtin_load _nsnow_builtin_unload _nsnow_struct "
entry_points='boot cleanup enables features finish setup'
check_builtin zsh "${5:?$usage}" "${6:?$usage}" \
	"$(for e in $entry_points; do printf '_%s_ _%s_nsnow\n' "$e" "$e"; done | tr ' ' '\n' | sort | tr '\n' ' ')"
report
