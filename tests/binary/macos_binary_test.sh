#!/bin/sh
# Checks the macOS binaries of a cross build with LLVM's Mach-O tools, since
# they cannot run here: each slice is an executable of its architecture for
# the right minimum macOS, links libSystem alone and takes the clock from it.
# The test program, to be run on a Mac, takes its C++ library from the system.
# usage: tests/binary/macos_binary_test.sh LLVM_BIN NSNOW NSNOW_FAKE NSNOW_TEST
set -u
llvm=${1:?usage: macos_binary_test.sh LLVM_BIN NSNOW NSNOW_FAKE NSNOW_TEST}
nsnow=${2:?} fake=${3:?} test_program=${4:?}
. "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/macho.sh"

imports() { "$llvm/llvm-nm" -m -u "$1" | awk '{ print $3, $4, $5 }'; }
imported() { # symbol: where the binary takes it from, or "not imported"
	imports "$1" | awk -v s="$2" '$1 == s { print $2, $3; found = 1 } END { if (!found) print "not imported" }'
}
# C++ names start with __Z; the environment is getenv, environ or _NSGetEnviron.
count_imports() { imports "$1" | grep -cE "$2"; }

check "universal binary" "x86_64 arm64" "$("$llvm/llvm-lipo" -archs "$nsnow" | sed 's/ *$//')"
check "universal nsnow-fake" "x86_64 arm64" "$("$llvm/llvm-lipo" -archs "$fake" | sed 's/ *$//')"
check "universal test program" "x86_64 arm64" "$("$llvm/llvm-lipo" -archs "$test_program" | sed 's/ *$//')"

for slice in x86_64:X86_64:10.13 arm64:ARM64:11.0; do
	arch=${slice%%:*} rest=${slice#*:}
	cpu=${rest%%:*} minos=${rest#*:}
	bin=$work/nsnow-$arch
	"$llvm/llvm-lipo" "$nsnow" -thin "$arch" -output "$bin"
	"$llvm/llvm-lipo" "$fake" -thin "$arch" -output "$work/fake-$arch"
	"$llvm/llvm-lipo" "$test_program" -thin "$arch" -output "$work/test-$arch"

	check "$arch: Mach-O executable" "$cpu EXECUTE" "$(header "$bin")"
	check "$arch: libraries" "/usr/lib/libSystem.B.dylib " "$(libraries "$bin")"
	check "$arch: test program's libraries" "/usr/lib/libc++.1.dylib /usr/lib/libSystem.B.dylib " \
		"$(libraries "$work/test-$arch")"
	check "$arch: minimum macOS" "$minos" "$(minimum_os "$bin")"
	check "$arch: mach_absolute_time" "(from libSystem)" "$(imported "$bin" _mach_absolute_time)"
	check "$arch: mach_timebase_info" "(from libSystem)" "$(imported "$bin" _mach_timebase_info)"
	check "$arch: nothing from libc++" "0" "$(count_imports "$bin" '^__Z|libc\+\+')"
	check "$arch: no environment read" "0" "$(count_imports "$bin" '^(_getenv|_environ|__NSGetEnviron) ')"
	# The fake brings its own clock and reads its settings from the
	# environment: the checks above can tell.
	check "$arch: fake's own clock" "not imported" "$(imported "$work/fake-$arch" _mach_absolute_time)"
	check "$arch: fake reads the environment" "1" "$(count_imports "$work/fake-$arch" '^_getenv ')"

	# No debug map: it would name the object files by their build paths.
	check "$arch: no debugging entries" "0" "$("$llvm/llvm-nm" -a "$bin" | grep -c ' - ')"
	# Apple Silicon kills unsigned code, and codesign --verify wants every
	# slice signed.
	check "$arch: code signature" "yes" "$(has_command "$bin" LC_CODE_SIGNATURE)"
done

report
