# shellcheck shell=sh
# What LLVM's Mach-O tools, in $llvm, say of one slice of a binary: sourced
# by the macOS checks, which set it first.
llvm=${llvm:?the folder of LLVM tools}
header() { "$llvm/llvm-otool" -hv "$1" | awk 'NR == 3 { print $2, $5 }'; }
libraries() { "$llvm/llvm-otool" -L "$1" | awk 'NR > 1 { print $1 }' | tr '\n' ' '; }
# LC_VERSION_MIN_MACOSX gives "version", LC_BUILD_VERSION "minos".
minimum_os() {
	"$llvm/llvm-otool" -l "$1" |
		awk '/LC_VERSION_MIN_MACOSX|LC_BUILD_VERSION/ { inside = 1 }
		     inside && ($1 == "version" || $1 == "minos") { print $2; exit }'
}
has_command() { "$llvm/llvm-otool" -l "$1" | grep -qw "$2" && echo yes || echo no; }
