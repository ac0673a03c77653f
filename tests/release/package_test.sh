#!/bin/sh
# Checks what a release build installs and packages: exactly the binary, the
# shell builtins, the man page and the shells' completions (with, in the
# package, what Debian asks for beside them), and that each runs from where
# it lands: the completions where each shell looks.
# usage: tests/release/package_test.sh BUILD_DIR
set -u
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
. "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files() { (cd "$1" && find . -type f | LC_ALL=C sort | tr '\n' ' ') }

runs() { # the command prints one number line, nothing on stderr, and exits 0
	out=$("$@" 2>"$work/err"; echo "status $?")
	printf '%s\n' "$out" | sed '1s/^[1-9][0-9]*$/NUMBER/; 1s/^0$/NUMBER/' | tr '\n' ' '
	printf 'stderr %s' "$(wc -c <"$work/err")"
}

# The builtins as the shells find them: bash by its loadables path, zsh by
# its module path, each pointed at the folder under the prefix.
bash_runs() { runs sh -c "BASH_LOADABLES_PATH=$1/lib/bash bash -c 'enable nsnow && nsnow'"; }
zsh_runs() { runs sh -c "zsh -fc 'module_path=($1/$zsh_dir/\$ZSH_VERSION) && zmodload nsnow && nsnow'"; }
cached() { sed -n "s/^$1:[A-Z]*=//p" "$2/CMakeCache.txt"; } # name, build
# A folder for each zsh release that the build names (the headers' alone,
# unless told), under a prefix.
zsh_modules() { # prefix
	for release in $(cached NSNOW_ZSH_RELEASES "$zsh_build" | tr ';' ' '); do
		echo "$1/$zsh_dir/$release/nsnow.so"
	done | LC_ALL=C sort | tr '\n' ' '
}
zsh_build=$build
zsh_dir=$(cached NSNOW_ZSH_MODULE_DIR "$build")
check "one zsh release by default" "$(zsh -fc 'print -r -- $ZSH_VERSION')" "$(cached NSNOW_ZSH_RELEASES "$build")"

# What each shell offers for the builtin's -v with the completion and the
# builtin as they land; fish, with the command on the PATH, offers nothing
# where the folder holds a file.
shell_tests=$(cd "$(dirname "$0")/../shell" && pwd)
mkdir "$work/cwd" && : >"$work/cwd/a-file"
bash_completes() { # prefix
	(cd "$work/cwd" && bash --norc "$shell_tests/complete_in_bash.sh" \
		"$1/share/bash-completion/completions" "$1/lib/bash/nsnow" loaded bash-completion 'nsnow -v BASH_V' |
		tr '\n' ' ')
}
zsh_completes() { # prefix, zsh's folder
	(cd "$work/cwd" && zsh -fc "zsh -f $shell_tests/complete_in_zsh.zsh $1/share/zsh/$2 \
		$1/$zsh_dir/\$ZSH_VERSION/nsnow.so loaded 'nsnow -v ZSH_V' $work/zcompdump" | tr '\n' ' ')
}
fish_completes() { # prefix
	(cd "$work/cwd" && PATH=$1/bin:$PATH fish --no-config -c \
		'set -p fish_complete_path $argv[1]; complete -C "nsnow "; echo end' \
		"$1/share/fish/vendor_completions.d" | tr '\n' ' ')
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check "install --prefix" "./bin/nsnow ./lib/bash/nsnow $(zsh_modules .)./share/bash-completion/completions/nsnow ./share/fish/vendor_completions.d/nsnow.fish ./share/man/man1/nsnow.1 ./share/zsh/site-functions/_nsnow " \
	"$(files "$work/prefix")"
check "installed binary" "NUMBER status 0 stderr 0" "$(runs "$work/prefix/bin/nsnow")"
check "installed bash builtin" "NUMBER status 0 stderr 0" "$(bash_runs "$work/prefix")"
check "installed zsh module" "NUMBER status 0 stderr 0" "$(zsh_runs "$work/prefix")"
check "installed bash completion" "BASH_VERSINFO BASH_VERSION " "$(bash_completes "$work/prefix")"
check "installed zsh completion" "ZSH_VERSION " "$(zsh_completes "$work/prefix" site-functions)"
check "installed fish completion" "end " "$(fish_completes "$work/prefix")"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr/local >/dev/null
check "install with DESTDIR" "./usr/local/bin/nsnow ./usr/local/lib/bash/nsnow $(zsh_modules ./usr/local)./usr/local/share/bash-completion/completions/nsnow ./usr/local/share/fish/vendor_completions.d/nsnow.fish ./usr/local/share/man/man1/nsnow.1 ./usr/local/share/zsh/site-functions/_nsnow " \
	"$(files "$work/stage")"

# Built as README builds it, with no SOURCE_DATE_EPOCH.
env -u SOURCE_DATE_EPOCH "$(dirname "$0")/../../packaging/deb/build.sh" "$build" >/dev/null
version=$("$(dirname "$0")/../../tools/version")
arch=$(dpkg --print-architecture)
deb="$build/nsnow_${version}_${arch}.deb"
check "package file" "$deb" "$(ls "$deb" 2>/dev/null)"
check "package fields" "nsnow $version utils" "$(dpkg-deb -f "$deb" Package Version Section | sed 's/^[^:]*: //' | tr '\n' ' ' | sed 's/ $//')"
check "package maintainer" "Name <address>" \
	"$(dpkg-deb -f "$deb" Maintainer | sed 's/^[^<>]*[^ <>] <[^<>@ ]*@[^<> ]*>$/Name <address>/')"
dpkg-deb -x "$deb" "$work/deb"
# The package's build, for Debian's folders and every zsh release proven.
zsh_build=$build/deb
zsh_dir=$(cached NSNOW_ZSH_MODULE_DIR "$zsh_build")
check "packaged zsh releases" "$(cached NSNOW_ZSH_PROVEN "$build")" "$(cached NSNOW_ZSH_RELEASES "$zsh_build")"
# With musl linked in statically, its notices.
musl_notice='' musl_stanza=''
grep -q '^NSNOW_MUSL_SPECS:FILEPATH=/' "$build/CMakeCache.txt" &&
	musl_notice='./usr/share/doc/nsnow/LICENSE.musl ' musl_stanza='Files: usr/bin/nsnow '
check "package contents" "./usr/bin/nsnow ./usr/lib/bash/nsnow $(zsh_modules ./usr)./usr/share/bash-completion/completions/nsnow $musl_notice./usr/share/doc/nsnow/changelog.gz ./usr/share/doc/nsnow/copyright ./usr/share/fish/vendor_completions.d/nsnow.fish ./usr/share/lintian/overrides/nsnow ./usr/share/man/man1/nsnow.1.gz ./usr/share/zsh/vendor-completions/_nsnow " "$(files "$work/deb")"
# A notice for each thing linked in; Depends is what the builtins link.
check "package copyright" "Files: * ${musl_stanza}Files: usr/lib/bash/nsnow Files: usr/lib/*/zsh/*/nsnow.so " \
	"$(grep '^Files:' "$work/deb/usr/share/doc/nsnow/copyright" | tr '\n' ' ')"
check "package depends" "libc6" "$(dpkg-deb -f "$deb" Depends | cut -d' ' -f1)"
check "packaged manual" "$(cat "$zsh_build/nsnow.1")" "$(gzip -dc "$work/deb/usr/share/man/man1/nsnow.1.gz")"
# The manual and help nsnow name the builtin where the package puts it.
check "packaged builtin's path" "enable -f /usr/lib/bash/nsnow nsnow /usr/lib/bash/nsnow" \
	"$(gzip -dc "$work/deb/usr/share/man/man1/nsnow.1.gz" | grep -o 'enable -f [^ ]* nsnow' | sort -u)\
 $(bash -c "enable -f $work/deb/usr/lib/bash/nsnow nsnow && help nsnow" | grep -o '/[^ ]*/nsnow')"
check "packaged binary" "NUMBER status 0 stderr 0" "$(runs "$work/deb/usr/bin/nsnow")"
check "packaged bash builtin" "NUMBER status 0 stderr 0" "$(bash_runs "$work/deb/usr")"
check "packaged zsh module" "NUMBER status 0 stderr 0" "$(zsh_runs "$work/deb/usr")"
check "packaged bash completion" "BASH_VERSINFO BASH_VERSION " "$(bash_completes "$work/deb/usr")"
check "packaged zsh completion" "ZSH_VERSION " "$(zsh_completes "$work/deb/usr" vendor-completions)"
check "packaged fish completion" "end " "$(fish_completes "$work/deb/usr")"
# Where this system's zsh and fish look for the completions of packages.
check "zsh's vendor-completions" "/usr/share/zsh/vendor-completions" \
	"$(zsh -fc 'print -rl -- $fpath' | grep -x /usr/share/zsh/vendor-completions)"
check "fish's vendor_completions.d" "/usr/share/fish/vendor_completions.d" \
	"$(HOME=$work fish -c 'string join \n -- $fish_complete_path' | grep -x /usr/share/fish/vendor_completions.d)"
# lintian finds nothing to warn of, as in a release: the release's check,
# over a folder that holds this package alone.
mkdir "$work/lintian"
cp "$deb" "$work/lintian/"
check "package lintian" "status 0" \
	"$(sh "$(dirname "$0")/lintian_test.sh" "$work/lintian" >&2; echo "status $?")"

report
