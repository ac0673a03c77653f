#!/bin/sh
# The shell table in the real bash and zsh of another Debian release: a
# minimal chroot of SUITE, made from the Debian archive for the package's
# architecture and kept in the user's cache (made afresh when missing), the
# package installed and purged by piuparts, then installed with apt, and
# shell_test.sh and the differential run's fixed seed run there in each
# shell against the builtins as installed; the release's bash and zsh must
# be those of its row of packaging/shells. Run as root; skipped, with the
# reason, where the archive or the architecture cannot be had.
# usage: tests/shell/shell_release_test.sh SUITE DEB FAKE_BUILTINS FAKE_COMMAND REALTIME_SHIM
set -eu
usage='usage: shell_release_test.sh SUITE DEB FAKE_BUILTINS FAKE_COMMAND REALTIME_SHIM'
suite=${1:?$usage} deb=${2:?$usage} fakes=${3:?$usage} fake_command=${4:?$usage} shim=${5:?$usage}
tests=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg-deb -f "$deb" Architecture)
skip() { echo "SKIP: $*"; exit 77; }

[ "$(id -u)" = 0 ] || skip "making and entering a chroot needs root"
# Another architecture's chroot runs under qemu, which the kernel must start
# for its programs from inside the chroot too: fix-binary (F).
case $arch in
"$(dpkg --print-architecture)") ;;
arm64) grep -qs '^flags:.*F' /proc/sys/fs/binfmt_misc/qemu-aarch64 ||
	skip "qemu-aarch64 is not registered with binfmt_misc, with the F flag" ;;
*) skip "no emulator known for $arch" ;;
esac

tarball=$("$tests/../../tools/fetch" chroot "$suite" "$arch" bash,zsh,bash-completion,fish shells) ||
	skip "could not make a $suite $arch chroot from the Debian archive or its archive of old releases"

. "$tests/../check.sh"
root=$(mktemp -d)
trap 'umount "$root/dev/pts" "$root/proc" 2>/dev/null; rm -rf "$root" "$root.log"' EXIT
tar -xf "$tarball" -C "$root"
status=0

# The package installs and purges cleanly, as Debian's piuparts checks one,
# in a copy of the chroot. Since Debian 13 debconf leaves a folder of its
# own behind, which this piuparts does not expect.
if ! piuparts --existing-chroot="$root" --distribution="$suite" --no-upgrade-test \
	--ignore=/var/cache/debconf/tmp.ci/ "$deb" >"$root.log" 2>&1; then
	tail -n 30 "$root.log"
	status=1
fi

mkdir -p "$root/nsnow-test/shell"
cp "$deb" "$root/nsnow-test/nsnow.deb"
cp "$tests/../check.sh" "$fake_command" "$root/nsnow-test/"
cp "$tests/shell_test.sh" "$tests/differential_test.sh" "$tests/complete_in_bash.sh" \
	"$tests/complete_in_zsh.zsh" "$root/nsnow-test/shell/"
cp "$shim" "$root/nsnow-test/realtime.so"
cp -R "$fakes" "$root/nsnow-test/fake"

inside() {
	chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
		DEBIAN_FRONTEND=noninteractive "$@"
}
inside apt-get install -y -qq -o Dpkg::Use-Pty=0 /nsnow-test/nsnow.deb >/dev/null
echo "$suite $arch:"
sh "$tests/release_row.sh" "debian:$suite" chroot "$root" env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 ||
	status=1
# shellcheck disable=SC2016 # expanded by the release's zsh
zsh_module=$(inside zsh -fc 'echo $^module_path/nsnow.so(N)')
for shell in bash zsh; do
	case $shell in bash) file=nsnow ;; zsh) file=nsnow.so ;; esac
	inside sh /nsnow-test/shell/shell_test.sh "$shell" - "/nsnow-test/fake/$shell/$file" \
		/usr/bin/nsnow "/nsnow-test/$(basename "$fake_command")" "/nsnow-test/fake/other-$shell/$file" ||
		status=1
	case $shell in bash) builtin=/usr/lib/bash/nsnow ;; zsh) builtin=$zsh_module ;; esac
	inside bash /nsnow-test/shell/differential_test.sh "$shell" "$builtin" "/nsnow-test/fake/$shell/$file" \
		/nsnow-test/realtime.so || status=1
done

# The completions as installed, where each of the release's shells looks
# by itself (the folders given are empty), from a folder that holds a file,
# which a completion that offered files would offer; with a /proc for
# bash's /dev/fd, and terminals for zsh's line editor.
mount -t proc proc "$root/proc"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mkdir "$root/nsnow-test/none" "$root/nsnow-test/cwd" && : >"$root/nsnow-test/cwd/a-file"
completes() { # shell, line
	case $1 in
	bash) inside sh -c 'cd /nsnow-test/cwd && bash --norc ../shell/complete_in_bash.sh /nsnow-test/none \
		/usr/lib/bash/nsnow loaded bash-completion "$0"' "$2" ;;
	zsh) inside sh -c 'cd /nsnow-test/cwd && zsh -f ../shell/complete_in_zsh.zsh /nsnow-test/none \
		"$1" loaded "$0" /tmp/zcompdump' "$2" "$zsh_module" ;;
	fish) inside env LINE="$2" sh -c 'cd /nsnow-test/cwd && fish -c "complete -C \"\$LINE\""' | cut -f1 ;;
	esac | tr '\n' ' '
}
check "$suite $arch: bash completes" "BASH_VERSINFO BASH_VERSION " "$(completes bash 'nsnow -v BASH_V')"
check "$suite $arch: zsh completes" "ZSH_VERSION " "$(completes zsh 'nsnow -v ZSH_V')"
check "$suite $arch: fish offers no files" "" "$(completes fish 'nsnow ')"
report || status=1
exit $status
