#!/bin/sh
# Each configuration a Mac user runs, configured, generated and built as far
# as this machine can, as a Mac's own CMake would: README's release and dev
# presets (dev with Homebrew's bash alone, which builds the bash builtin,
# and with zsh's headers too) and the Homebrew
# formula's own call. Each must configure and generate without a CMake
# error or warning, and register exactly the tests that run on a Mac: the
# test program's (discovered once it is built, unit and command), and the
# shell table where the builtins are built; none may name this machine's
# LLVM tools or nsnow's cache. What it builds, it builds with -Werror where
# the preset asks for it.
#
# How: cmake/macos.cmake gives LLVM's compilers and the SDK, and
# cmake/mac-native.cmake, included after project(), tells the project's
# files what a Mac's CMake knows (not cross compiling, no emulator, none of
# the cross build's tools) and searches a folder laid out as an Intel Mac's
# file system: Homebrew's prefix, /usr/local, with bash's headers as
# Homebrew's bash installs them, GoogleTest's headers with a package config
# standing in for Homebrew's googletest, and zsh's headers as the formula
# makes them.
# What it cannot see: the link of C++ programs (the SDK here has no libc++,
# so the test program is built as far as its objects), a run of anything,
# Apple's clang and linker, Apple Silicon's /opt/homebrew, and Homebrew's
# build environment (its compiler shims, the FetchContent trap its
# std_cmake_args includes, left out here). The macos GitHub job runs the
# real thing.
# usage: tests/lint/mac_native_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
source=$(pwd)
sdk=$(tools/fetch --where macos-sdk)/MacOSX11.sdk
cache=$(dirname "$(dirname "$sdk")")
headers=$(tools/fetch --where macos-shell-headers)/usr/include
for need in "$sdk/usr/lib/libSystem.tbd:macos-sdk" "$headers/zsh/zsh.mdh:macos-shell-headers"; do
	[ -e "${need%:*}" ] || { echo "no ${need%:*}: run tools/fetch ${need#*:}" >&2; exit 1; }
done
llvm_bin=$(dirname "$(readlink -f "$(command -v clang++)")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Mac, with Homebrew's bash and googletest, and the formula's build
# folder with the zsh headers that it makes.
mac=$work/mac
homebrew=$mac/usr/local
zsh_headers=$mac/tmp/nsnow/zsh-headers
mkdir -p "$homebrew/opt/bash/include" "$homebrew/include" "$homebrew/lib/cmake/GTest" \
	"$zsh_headers/include"
ln -s "$headers/bash" "$homebrew/opt/bash/include/bash"
ln -s "$headers/bash" "$homebrew/include/bash"
ln -s /usr/src/googletest/googletest/include/gtest "$homebrew/include/gtest"
cat >"$homebrew/lib/cmake/GTest/GTestConfig.cmake" <<'EOF'
# GoogleTest's targets, as its own package config names them.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
get_filename_component(prefix ${CMAKE_CURRENT_LIST_DIR}/../../.. ABSOLUTE)
foreach(library gtest gtest_main)
	add_library(GTest::${library} STATIC IMPORTED)
	set_target_properties(GTest::${library} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/lib${library}.a
		INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include INTERFACE_LINK_LIBRARIES Threads::Threads)
endforeach()
set_property(TARGET GTest::gtest_main APPEND PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)
EOF
ln -s "$headers/zsh" "$zsh_headers/include/zsh"
ln -s "$headers/config.h" "$zsh_headers/include/config.h"

# std_cmake_args of Homebrew 6 on macOS, but for its FetchContent trap.
prefix=$mac/usr/local/Cellar/nsnow/$(tools/version)
std_cmake_args="-DCMAKE_INSTALL_PREFIX=$prefix -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_BUILD_TYPE=Release
	-DCMAKE_FIND_FRAMEWORK=LAST -DCMAKE_VERBOSE_MAKEFILE=ON -Wno-dev -DBUILD_TESTING=OFF
	-DCCACHE_FOUND=OFF -DCMAKE_OSX_SYSROOT=$sdk"
shells="-DCMAKE_PREFIX_PATH=$homebrew/opt/bash;$zsh_headers"
# The test program's tests, which CTest lists as one placeholder for each
# discovery until the program is built and lists them: here, never.
program="nsnow_test_NOT_BUILT nsnow_test_NOT_BUILT"

# Configures NAME from the source with ARGS, as a Mac; the tests it
# registers, and then what it builds: TARGETS, "objects" for every object of
# the tests folder, "install" for the install into the prefix.
t() { # name tests targets args...
	name=$1 tests=$2 targets=$3
	shift 3
	build=$work/$name
	# A Mac builds for its own architecture; the cross build's universal
	# default is cleared. Makefiles are a Mac's CMake's default. Homebrew
	# passes CCACHE_FOUND to every project, and an unused variable says
	# nothing of this one.
	cmake -G "Unix Makefiles" -S "$source" -B "$build" --toolchain "$source/cmake/macos.cmake" \
		-DCMAKE_PROJECT_INCLUDE="$source/cmake/mac-native.cmake" -DNSNOW_MAC_ROOT="$mac" \
		-DCMAKE_OSX_ARCHITECTURES= --no-warn-unused-cli "$@" >"$work/out" 2>&1
	status=$?
	check "$name: configure" "status 0" "status $status$(grep -A8 '^CMake \(Error\|Warning\|Deprecation\)' "$work/out")"
	[ "$status" = 0 ] || return
	check "$name: tests" "$tests" "$(ctest --test-dir "$build" -N 2>/dev/null |
		sed -n 's/^ *Test *#[0-9]*: //p' | tr '\n' ' ' | sed 's/ $//')"
	check "$name: names nothing of this machine's" "" "$(ctest --test-dir "$build" --show-only=json-v1 |
		grep -e "$llvm_bin" -e "$cache" -e /usr/src)"
	for target in $targets; do
		case $target in
		objects) objects=$(make -C "$build/tests" help | sed -n 's/^\.\.\. \(.*\.o\)$/\1/p')
			# shellcheck disable=SC2086 # one word each
			make -C "$build/tests" $objects >"$work/out" 2>&1 ;;
		install) cmake --install "$build" >"$work/out" 2>&1 ;;
		*) cmake --build "$build" --target "$target" >"$work/out" 2>&1 ;;
		esac
		status=$?
		check "$name: $target" "status 0" "status $status$([ "$status" = 0 ] || tail -n 20 "$work/out")"
	done
}

# name    tests registered                                                         built                      arguments
t release ""                                                                       nsnow                      --preset release
t dev     "$program bash_builtin"                                                  "nsnow nsnow-fake objects" --preset dev
t shells  "$program bash_builtin zsh_builtin completions examples examples_pasted" "nsnow-bash nsnow-zsh"     --preset dev "$shells"
# shellcheck disable=SC2086 # Homebrew's arguments, one word each
t formula ""                                                                       "all install"              "$shells" $std_cmake_args

# The formula installs the command, its manual, the builtins where its
# caveats say, and the completions, whose bash one it then moves to its
# bash_completion.
check "formula: installed" "bin/nsnow
lib/bash/nsnow
lib/nsnow/zsh/nsnow.bundle
share/bash-completion/completions/nsnow
share/fish/vendor_completions.d/nsnow.fish
share/man/man1/nsnow.1
share/zsh/site-functions/_nsnow" "$(cd "$prefix" 2>/dev/null && find . -type f | sed 's|^\./||' | sort)"
report
