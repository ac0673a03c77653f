#!/bin/sh
# The source archive built as distributions build it, offline, each with its
# flags and folders as this Debian can give them: Debian's (dpkg-buildflags,
# the multiarch LIBDIR), Fedora's (lib64, bash's loadables there,
# _FORTIFY_SOURCE=3, no zsh headers) and Arch's (lib, _FORTIFY_SOURCE=3, no
# zsh headers). Fedora's and Arch's are simulated here: their flags, their
# bash.pc and zsh's headers taken away, over Debian's compilers and shells.
# Each builds with no warning, passes its plain ctest as an ordinary user in
# an empty environment, and installs with DESTDIR where that system's shells
# and man look.
# The archive is ARCHIVE, as a release ships it, or else the one that
# tools/dist --source writes of SOURCE's commit.
# usage: tests/release/packagers_test.sh SOURCE [ARCHIVE]
set -u
source=$(cd "${1:?usage: packagers_test.sh SOURCE [ARCHIVE]}" && pwd)
. "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

missing=$("$source/tools/packages" packagers tests)
if [ -n "$missing" ]; then
	echo "SKIP: missing; install Debian's:" $missing
	exit 77
fi
if [ -n "${2:-}" ]; then
	archive=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
else
	archive=$(cd "$source" && tools/dist --source) || exit 1
	archive=$source/$archive
fi

# As an ordinary user: nobody, where this runs as root.
as_user() {
	if [ "$(id -u)" = 0 ]; then
		setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
	else
		"$@"
	fi
}

debian_flags() { # variable
	case $1 in
	CFLAGS|CXXFLAGS) echo "$(dpkg-buildflags --get "$1") $(dpkg-buildflags --get CPPFLAGS)" ;;
	*) dpkg-buildflags --get "$1" ;;
	esac
}
# Fedora's %optflags and Arch's makepkg.conf, as each system writes them.
fedora='-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -fasynchronous-unwind-tables -fstack-clash-protection -fcf-protection'
arch='-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection'

# A bash.pc as the system's bash-devel or bash ships it.
bash_pc() { # folder, libdir
	mkdir -p "$1"
	printf 'prefix=/usr\nlibdir=%s\nloadablesdir=${libdir}/bash\nheadersdir=${prefix}/include/bash\n\nName: bash\nDescription: Bash headers for bash loadable builtins\nVersion: 5.2\n' \
		"$2" >"$1/bash.pc"
}

# Builds the archive as SYSTEM does, with FLAGS, and the configure's
# ARGS; checks the build, the plain ctest, the tree that DESTDIR gets and
# the builtins that the installed manual's FILES names.
build() { # system flags expected builtins args...
	system=$1 flags=$2 expected=$3 builtins=$4
	shift 4
	dir=$work/$system
	mkdir "$dir" && tar -xzf "$archive" -C "$dir" --strip-components=1 && chown -R nobody:nogroup "$dir" 2>/dev/null
	as_user env -i PATH=/usr/bin:/bin HOME="$dir" CFLAGS="$flags" CXXFLAGS="$flags" \
		LDFLAGS="${LDFLAGS_OF:-}" PKG_CONFIG_PATH="${PKG_CONFIG_PATH_OF:-}" \
		cmake -S "$dir" -B "$dir/build" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None "$@" \
		>"$work/$system.log" 2>&1 &&
		as_user env -i PATH=/usr/bin:/bin HOME="$dir" cmake --build "$dir/build" -j4 >>"$work/$system.log" 2>&1
	status=$?
	check "$system: builds" "status 0" "status $status$([ "$status" = 0 ] || tail -n 20 "$work/$system.log")"
	check "$system: no warning" "" "$(grep -i 'warning' "$work/$system.log")"
	as_user env -i "$(command -v ctest)" --test-dir "$dir/build" -j4 --output-on-failure >"$work/$system.ctest" 2>&1
	status=$?
	check "$system: plain ctest" "status 0" "status $status$([ "$status" = 0 ] || grep -A20 -e 'FAIL' -e 'tests failed' "$work/$system.ctest" | head -n 40)"
	check "$system: no asked-for or project test" "" "$(grep -e Skipped -e 'Not Run' "$work/$system.ctest")"
	env -i PATH=/usr/bin:/bin DESTDIR="$dir/root" cmake --install "$dir/build" >/dev/null 2>&1
	check "$system: installed" "$expected" "$(cd "$dir/root" 2>/dev/null && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
	check "$system: the manual's builtins" "$builtins" \
		"$(sed -n '/^\.Sh FILES$/,/^\.El$/s/^\.It Pa //p' "$dir/root/usr/share/man/man1/nsnow.1" 2>/dev/null | tr '\n' ' ')"
}

zsh_version=$(zsh -fc 'print -r -- $ZSH_VERSION')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
completions='./usr/share/bash-completion/completions/nsnow ./usr/share/fish/vendor_completions.d/nsnow.fish ./usr/share/man/man1/nsnow.1'
no_zsh_headers=$work/no-zsh-headers
mkdir "$no_zsh_headers"

LDFLAGS_OF=$(debian_flags LDFLAGS) build debian "$(debian_flags CFLAGS)" \
	"./usr/bin/nsnow ./usr/lib/bash/nsnow ./usr/lib/$multiarch/zsh/$zsh_version/nsnow.so $completions ./usr/share/zsh/vendor-completions/_nsnow " \
	"/usr/lib/bash/nsnow /usr/lib/$multiarch/zsh/$zsh_version/nsnow.so " -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" -DNSNOW_ZSH_COMPLETION_DIR=share/zsh/vendor-completions

bash_pc "$work/fedora-pc" '${prefix}/lib64'
PKG_CONFIG_PATH_OF=$work/fedora-pc LDFLAGS_OF='-Wl,-z,relro -Wl,--as-needed -Wl,-z,now' build fedora "$fedora" \
	"./usr/bin/nsnow ./usr/lib64/bash/nsnow $completions ./usr/share/zsh/site-functions/_nsnow " "/usr/lib64/bash/nsnow " \
	-DCMAKE_INSTALL_LIBDIR=lib64 -DNSNOW_ZSH_HEADERS="$no_zsh_headers"

bash_pc "$work/arch-pc" '${prefix}/lib'
PKG_CONFIG_PATH_OF=$work/arch-pc LDFLAGS_OF='-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now' build arch "$arch" \
	"./usr/bin/nsnow ./usr/lib/bash/nsnow $completions ./usr/share/zsh/site-functions/_nsnow " "/usr/lib/bash/nsnow " \
	-DCMAKE_INSTALL_LIBDIR=lib -DNSNOW_ZSH_HEADERS="$no_zsh_headers"

# Where each system's shells look: Fedora's bash in its lib64 loadables, as
# its bash.pc says, and where this Debian's zsh and fish look for
# packages' completions.
check "fedora: help nsnow names the builtin" "/usr/lib64/bash/nsnow" \
	"$(bash -c "enable -f $work/fedora/build/src/shell/bash/nsnow nsnow && help nsnow" | grep -o '/[^ ]*/nsnow')"
check "debian: zsh looks in vendor-completions" "/usr/share/zsh/vendor-completions" \
	"$(zsh -fc 'print -rl -- $fpath' | grep -x /usr/share/zsh/vendor-completions)"
report
