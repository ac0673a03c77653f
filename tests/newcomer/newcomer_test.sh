#!/bin/sh
# README's "Build and test" as a newcomer pastes it on a fresh machine: each
# line of its code blocks in turn, in a copy of the source, answering yes
# where apt asks; then the first block again, now that the test packages are
# in. Each line must succeed. Then the install from source, as README's
# block under "Install" says: the install, and each shell's line in that
# shell (fish's in its config.fish), after which bash and zsh have the
# builtin, and bash, zsh and fish complete nsnow where they look by
# themselves.
#
# With a SUITE, the fresh machine is a minimal chroot of that Debian release
# from the archive (kept in the user's cache, made afresh when missing), its
# package lists emptied as in a container image; it has sudo, as README's
# lines use it. With --here, it is this machine: a container on GitHub. Run
# as root; skipped, with the reason, where the archive cannot be had.
# usage: tests/newcomer/newcomer_test.sh SUITE SOURCE | --here
set -eu
usage='usage: newcomer_test.sh SUITE SOURCE | --here'
skip() { echo "SKIP: $*"; exit 77; }

# The lines of each code block under "## Build and test", a line "---"
# after each block.
readme_blocks() {
	awk '/^## / { section = ($0 == "## Build and test") }
		section && /^```/ { fence = !fence; if (!fence) print "---"; next }
		section && fence' README.md
}

# Runs block N from the source folder; says each line, and its wall time.
paste_block() { # N
	readme_blocks | awk -v n="$1" '$0 == "---" { block++; next } block + 1 == n' >"$lines"
	while IFS= read -r line; do
		echo "\$ $line"
		start=$(date +%s)
		if ! yes | bash -c "$line"; then
			echo "FAIL: $line" >&2
			return 1
		fi
		echo "($(($(date +%s) - start)) s)"
	done <"$lines"
}

# The block under "## Install" that installs from the source, a line "#
# SHELL" for each line that a shell's comment names.
install_block() {
	awk '/^## / { section = ($0 == "## Install") }
		section && /^```/ { fence = !fence; next }
		section && fence && /^sudo cmake --install/ { found = 1 }
		section && fence && found { print }
		section && !fence && found { exit }' README.md |
		sed 's/^\(.*[^ ]\)  *# \([a-z]*\)$/# \2\n\1/'
}

install_from_source() {
	. tests/check.sh
	shell='sh'
	install_block >"$lines"
	while IFS= read -r line; do
		case $line in
		'# '*) shell=${line#\# }; continue ;;
		esac
		echo "$shell\$ $line"
		case $shell in
		sh) check "$line" "status 0" "$(bash -c "$line" >&2; echo "status $?")" ;;
		bash) check "bash: $line" "builtin" "$(bash -c "$line && type -t nsnow")"
			bash_line=$line ;;
		zsh) check "zsh: $line" "nsnow: builtin" "$(zsh -fc "$line && whence -w nsnow")"
			zsh_line=$line ;;
		fish) mkdir -p ~/.config/fish && printf '%s\n' "$line" >>~/.config/fish/config.fish ;;
		esac
		shell='sh'
	done <"$lines"
	# From a folder that holds a file, which a completion that offered
	# files would offer; each shell's completion found where it looks.
	cwd=$(mktemp -d) && : >"$cwd/a-file"
	tests=$PWD/tests/shell
	builtin=$(printf '%s\n' "$bash_line" | sed -n 's/^enable -f \([^ ]*\) nsnow$/\1/p')
	# shellcheck disable=SC2016 # expanded by zsh
	module=$(zsh -fc "${zsh_line%%;*}"' && print -r -- $^module_path/nsnow.so(N)')
	check "bash completes" "BASH_VERSINFO BASH_VERSION " "$(cd "$cwd" && bash --norc "$tests/complete_in_bash.sh" \
		"$cwd/none" "$builtin" loaded bash-completion 'nsnow -v BASH_V' | tr '\n' ' ')"
	check "zsh completes" "ZSH_VERSION " "$(cd "$cwd" && zsh -f "$tests/complete_in_zsh.zsh" "$cwd/none" \
		"$module" loaded 'nsnow -v ZSH_V' "$cwd/zcompdump" | tr '\n' ' ')"
	check "fish offers no files" "" "$(cd "$cwd" && fish -c 'complete -C "nsnow "' | cut -f1 | tr '\n' ' ')"
	rm -r "$cwd"
	report
}

if [ "${1:-}" = --here ]; then
	cd "$(dirname "$0")/../.."
	lines=$(mktemp)
	trap 'rm -f "$lines"' EXIT
	[ "$(readme_blocks | grep -c '^---$')" = 2 ] || { echo "README: expected two blocks" >&2; exit 1; }
	# Nobody is at the terminal to answer debconf (tzdata asks for a time
	# zone where it is not yet installed), and sudo passes no
	# DEBIAN_FRONTEND on: debconf's own setting serves every line.
	echo 'debconf debconf/frontend select Noninteractive' | debconf-set-selections
	paste_block 1
	paste_block 2
	# The release command once more, on a machine with every test package.
	paste_block 1
	install_from_source
	exit
fi

suite=${1:?$usage} source=${2:?$usage}
[ "$(id -u)" = 0 ] || skip "making and entering a chroot needs root"
arch=$(dpkg --print-architecture)
tarball=$("$(dirname "$0")/../../tools/fetch" chroot "$suite" "$arch" sudo newcomer) ||
	skip "could not make a $suite $arch chroot from the Debian archive or its archive of old releases"

# What a machine mounts that a chroot lacks: /proc, and terminals for the
# tests that write to one.
mounts='proc dev/pts'
root=$(mktemp -d)
cleanup() {
	for mount in $mounts; do
		if mountpoint -q "$root/$mount"; then
			umount "$root/$mount" || { echo "newcomer_test: $root/$mount still mounted" >&2; return; }
		fi
	done
	rm -rf "$root"
}
trap cleanup EXIT
tar -xf "$tarball" -C "$root"
rm -rf "$root"/var/lib/apt/lists/*
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir "$root/root/nsnow"
tar -C "$source" --exclude=./build --exclude=./dist --exclude=./.git -cf - . |
	tar -C "$root/root/nsnow" -xf -
mount -t proc proc "$root/proc"
mount --bind /dev/pts "$root/dev/pts"

echo "newcomer on $suite $arch"
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
	HOME=/root LC_ALL=C.UTF-8 TERM=dumb sh /root/nsnow/tests/newcomer/newcomer_test.sh --here
