#!/bin/sh
# Checks what tools/dist wrote: each archive holds its binary, the manual
# and the licence, owned by root and dated at the release; the binaries are
# stripped.
# usage: tests/dist_test.sh DIST_DIR
set -u
. "$(dirname "$0")/check.sh"
dist=$(cd "${1:?usage: dist_test.sh DIST_DIR}" && pwd)
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(nsnow VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
epoch=$(git log -1 --format=%ct)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for platform in linux-x86_64 macos-universal; do
	name=nsnow-$version-$platform
	tarball=$dist/$name.tar.gz
	check "$platform: members" "$name/ $name/LICENSE $name/README.md $name/bin/ $name/bin/nsnow $name/share/ $name/share/man/ $name/share/man/man1/ $name/share/man/man1/nsnow.1 " \
		"$(tar -tzf "$tarball" | tr '\n' ' ')"
	check "$platform: owners" "0/0" "$(tar --numeric-owner -tvzf "$tarball" | awk '{ print $2 }' | sort -u)"
	check "$platform: times" "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" \
		"$(TZ=UTC tar --full-time -tvzf "$tarball" | awk '{ print $4, $5 }' | sort -u)"
	tar -xzf "$tarball" -C "$work"
	check "$platform: binary mode" "-rwxr-xr-x" "$(tar -tvzf "$tarball" "$name/bin/nsnow" | cut -c1-10)"
	check "$platform: manual" "$(cat man/nsnow.1)" "$(cat "$work/$name/share/man/man1/nsnow.1")"
	check "$platform: licence" "$(cat LICENSE)" "$(cat "$work/$name/LICENSE")"
done
check "linux: static and stripped" "statically linked, stripped" \
	"$(file -b "$work/nsnow-$version-linux-x86_64/bin/nsnow" | grep -o 'statically linked\|, stripped' | tr -d '\n')"
check "macos: universal" "x86_64 arm64" \
	"$(file -b "$work/nsnow-$version-macos-universal/bin/nsnow" | grep -o 'x86_64 executable\|arm64 executable' | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//')"

zip=$dist/nsnow-$version-windows-x86_64.zip
check "windows: members" "nsnow.exe nsnow.html README.md LICENSE " "$(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -q "$zip" -d "$work/windows"
check "windows: stripped" "0" "$(x86_64-w64-mingw32-objdump -h "$work/windows/nsnow.exe" | grep -c '\.debug')"
check "windows: manual" "1" "$(grep -c '<title>NSNOW(1)</title>' "$work/windows/nsnow.html")"
check "windows: licence" "$(cat LICENSE)" "$(cat "$work/windows/LICENSE")"

check "checksums" "nsnow-$version-linux-x86_64.tar.gz nsnow-$version-macos-universal.tar.gz nsnow_${version}_amd64.deb nsnow-$version-windows-x86_64.zip " \
	"$(awk '{ print $2 }' "$dist/SHA256SUMS" | tr '\n' ' ')"

report
