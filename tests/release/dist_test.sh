#!/bin/sh
# Checks what tools/dist wrote, for every platform in packaging/platforms:
# each archive holds its binary, the manual, the licence and the notice of
# any library linked in, and a tarball the shells' completions, owned by
# root and dated at the release; the binaries are for their platform and
# stripped; each Debian package is for its architecture and names the musl
# its command was linked with.
# usage: tests/release/dist_test.sh DIST_DIR
set -u
. "$(dirname "$0")/../check.sh"
dist=$(cd "${1:?usage: dist_test.sh DIST_DIR}" && pwd)
cd "$(dirname "$0")/../.." || exit 1
version=$(tools/version)
epoch=$(git log -1 --format=%ct) || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The start of file(1)'s description, as long as the table's.
described() { # file, description expected
	file -b "$1" | cut -c1-${#2}
}

# The notice of a library linked in, as the archives carry it: nothing for -.
notice_member() { # folder, library linked in
	[ "$2" = - ] || printf '%s ' "$1LICENSE.$2"
}
# The notice is the library's own Debian copyright file, which names it.
check_notice() { # platform, folder, library linked in
	[ "$3" = - ] && return
	check "$1: notice of $3" "Upstream-Name: $3" "$(grep -m1 '^Upstream-Name:' "$2/LICENSE.$3")"
}

check_tar() { # platform, library linked in, binary's description, preset
	name=nsnow-$version-$1
	tarball=$dist/$name.tar.gz
	check "$1: members" "$name/ $name/LICENSE $(notice_member "$name/" "$2")$name/README.md $name/bin/ $name/bin/nsnow $name/share/ $name/share/bash-completion/ $name/share/bash-completion/completions/ $name/share/bash-completion/completions/nsnow $name/share/fish/ $name/share/fish/vendor_completions.d/ $name/share/fish/vendor_completions.d/nsnow.fish $name/share/man/ $name/share/man/man1/ $name/share/man/man1/nsnow.1 $name/share/zsh/ $name/share/zsh/site-functions/ $name/share/zsh/site-functions/_nsnow " \
		"$(tar -tzf "$tarball" | tr '\n' ' ')"
	check "$1: owners" "0/0" "$(tar --numeric-owner -tvzf "$tarball" | awk '{ print $2 }' | sort -u)"
	check "$1: times" "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" \
		"$(TZ=UTC tar --full-time -tvzf "$tarball" | awk '{ print $4, $5 }' | sort -u)"
	tar -xzf "$tarball" -C "$work"
	check "$1: binary mode" "-rwxr-xr-x" "$(tar -tvzf "$tarball" "$name/bin/nsnow" | cut -c1-10)"
	check "$1: manual" "$(cat "build/$4/nsnow.1")" "$(cat "$work/$name/share/man/man1/nsnow.1")"
	check "$1: licence" "$(cat LICENSE)" "$(cat "$work/$name/LICENSE")"
	check "$1: completions" "$(cat completions/nsnow completions/_nsnow completions/nsnow.fish)" \
		"$(cd "$work/$name/share" && cat bash-completion/completions/nsnow zsh/site-functions/_nsnow \
			fish/vendor_completions.d/nsnow.fish)"
	check_notice "$1" "$work/$name" "$2"
	binary=$work/$name/bin/nsnow
	check "$1: binary" "$3" "$(described "$binary" "$3")"
	case $3 in
	ELF*)
		check "$1: static and stripped" "statically linked, stripped" \
			"$(file -b "$binary" | grep -o 'statically linked\|, stripped' | tr -d '\n')" ;;
	Mach-O*)
		check "$1: universal" "x86_64 arm64" \
			"$(file -b "$binary" | grep -o 'x86_64 executable\|arm64 executable' | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')" ;;
	esac
}

check_zip() { # platform, library linked in, binary's description
	zip=$dist/nsnow-$version-$1.zip
	check "$1: members" "nsnow.exe nsnow.html README.md LICENSE $(notice_member "" "$2")" \
		"$(unzip -Z1 "$zip" | tr '\n' ' ')"
	unzip -q "$zip" -d "$work/$1"
	check_notice "$1" "$work/$1" "$2"
	check "$1: binary" "$3" "$(described "$work/$1/nsnow.exe" "$3")"
	check "$1: stripped" "0" "$(x86_64-w64-mingw32-objdump -h "$work/$1/nsnow.exe" | grep -c '\.debug')"
	check "$1: manual" "1" "$(grep -c '<title>NSNOW(1)</title>' "$work/$1/nsnow.html")"
	check "$1: licence" "$(cat LICENSE)" "$(cat "$work/$1/LICENSE")"
}

check_deb() { # Debian architecture, binary's description
	deb=$dist/nsnow_${version}_$1.deb
	check "$1 package: architecture" "$1" "$(dpkg-deb -f "$deb" Architecture)"
	check "$1 package: static link" "musl (= $(dpkg-query -W -f='${Version}' "musl-dev:$1"))" \
		"$(dpkg-deb -f "$deb" Static-Built-Using)"
	dpkg-deb -x "$deb" "$work/deb-$1"
	check "$1 package: binary" "$2" "$(described "$work/deb-$1/usr/bin/nsnow" "$2")"
	check "$1 package: musl's notice" "1" \
		"$(grep -c '^Files: usr/bin/nsnow$' "$work/deb-$1/usr/share/doc/nsnow/copyright")"
}

expected_files=
grep -v '^#' packaging/platforms >"$work/platforms"
while read -r platform preset archive deb_arch linked _ _ description; do
	case $archive in
	tar.gz) check_tar "$platform" "$linked" "$description" "$preset" ;;
	zip) check_zip "$platform" "$linked" "$description" ;;
	esac
	expected_files="$expected_files nsnow-$version-$platform.$archive"
	[ "$deb_arch" = - ] || {
		check_deb "$deb_arch" "$description"
		expected_files="$expected_files nsnow_${version}_$deb_arch.deb"
	}
done <"$work/platforms"

# The source archive is the commit's files, and the formula builds from it.
source=$dist/nsnow-$version.tar.gz
check "source archive" "$(git ls-files | sed "s|^|nsnow-$version/|" | sort)" \
	"$(tar -tzf "$source" | grep -v '/$' | sort)"
# Files 0644, scripts and folders 0755, as git records them.
check "source archive modes" "" \
	"$(tar -tvzf "$source" | awk '$1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" && $1 != "drwxr-xr-x"')"
check "formula" "url \"$(tools/version --homepage)/releases/download/v$version/nsnow-$version.tar.gz\" sha256 \"$(sha256sum "$source" | cut -d' ' -f1)\"" \
	"$(grep -E '^  (url|sha256) ' "$dist/nsnow.rb" | sed 's/^  //' | tr '\n' ' ' | sed 's/ $//')"
expected_files="$expected_files nsnow-$version.tar.gz nsnow.rb"

check "checksums" "$(echo $expected_files | tr ' ' '\n' | sort)" \
	"$(awk '{ print $2 }' "$dist/SHA256SUMS" | sort)"

report
