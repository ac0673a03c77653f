#!/bin/sh
# Builds the Debian package of a build with Debian's own tools: the build
# configured again for Debian's folders and installed under /usr, stripped,
# with what Debian policy asks beside it (the copyright, with a
# stanza for each thing linked in, the changelog made from CHANGELOG.md,
# the manual compressed, the lintian overrides); the control file from
# ./control by dpkg-gencontrol, its Depends found by dpkg-shlibdeps in the
# shell builtins (the command is static) and its Static-Built-Using naming
# the musl package the command was linked from.
# Writes BUILD_DIR/nsnow_VERSION_ARCH.deb and prints its path.
#
# usage: packaging/deb/build.sh BUILD_DIR [ARCH]   (ARCH: this machine's)
# The maintainer is "$DEBFULLNAME <$DEBEMAIL>" where both are set, as for
# Debian's own tools; the nsnow authors otherwise.
set -eu
usage='usage: packaging/deb/build.sh BUILD_DIR [ARCH]'
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=$(cd "${1:?$usage}" && pwd)
DEB_HOST_ARCH=${2:-$(dpkg --print-architecture)}
export DEB_HOST_ARCH
maintainer="The nsnow authors <nsnow@nsnow.invalid>"
if [ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ]; then
	maintainer="$DEBFULLNAME <$DEBEMAIL>"
fi
umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
doc=$root/usr/share/doc/nsnow
substvars=$work/debian/substvars

cached() { # a value from a CMake cache: the package's build's unless named
	sed -n "s/^$1:[A-Z]*=//p" "${2:-$deb_build}/CMakeCache.txt"
}
# The first "License: NAME" paragraph of a Debian copyright file that
# carries the licence's text.
licence_text() { # name, copyright file
	awk -v field="License: $1" '
		held != "" && /^ / { held = held "\n" $0; text = 1; next }
		text { exit }
		{ held = "" }
		$0 == field { held = $0 }
		END { if (text) print held }' "$2"
}
substvar() { # name, value
	printf '%s=%s\n' "$1" "$2" >>"$substvars"
}

# The package is the build's, configured again as Debian lays it out, in a
# folder of its own (a `sudo cmake --install` of the build leaves files of
# root's in it): under /usr, the bash builtin where Debian's bash looks, the
# zsh module in the folder of each zsh release of packaging/shells (it
# refuses any other), zsh's completion in the vendor-completions of
# packages. It brings both builtins, as its description says: the configure
# stops naming the headers' package that is missing.
multiarch=$(dpkg-architecture -a"$DEB_HOST_ARCH" -qDEB_HOST_MULTIARCH 2>/dev/null)
toolchain=$(cached CMAKE_TOOLCHAIN_FILE "$build")
deb_build=$build/deb
cmake -S "$top" -B "$deb_build" ${toolchain:+--toolchain "$toolchain"} \
	-DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE "$build")" -DNSNOW_STATIC="$(cached NSNOW_STATIC "$build")" \
	-DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" \
	-DNSNOW_BASH_BUILTIN=ON -DNSNOW_ZSH_MODULE=ON -DNSNOW_BASH_LOADABLES_DIR=lib/bash \
	-DNSNOW_ZSH_RELEASES="$(cached NSNOW_ZSH_PROVEN "$build")" \
	-DNSNOW_ZSH_COMPLETION_DIR=share/zsh/vendor-completions >"$work/configure.log" 2>&1 || {
	grep -A3 'CMake Error' "$work/configure.log" >&2
	exit 1
}
cmake --build "$deb_build" >"$work/build.log" 2>&1 || {
	cat "$work/build.log" >&2
	exit 1
}
DESTDIR=$root cmake --install "$deb_build" --strip >/dev/null
mkdir -p "$doc" "$root/usr/share/lintian/overrides" "$root/DEBIAN" "$work/debian"
cp "$here/control" "$work/debian/control"
cp "$here/copyright" "$doc/copyright"
cp "$here/lintian-overrides" "$root/usr/share/lintian/overrides/nsnow"
# The newest stanza's time is the release's: SOURCE_DATE_EPOCH, as
# tools/dist sets it, or else the commit's, or the time CHANGELOG.md was
# written where there is no git; so two releases on one day have dates that
# increase however the package is built.
released=${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null ||
	date -r "$top/CHANGELOG.md" +%s)}
SOURCE_DATE_EPOCH=$released sh "$here/changelog.sh" "$top/CHANGELOG.md" nsnow "$maintainer" \
	>"$work/debian/changelog"
cp "$work/debian/changelog" "$doc/changelog"
version=$(dpkg-parsechangelog -l "$work/debian/changelog" -S Version)
if [ "$version" != "$("$top/tools/version")" ]; then
	echo "packaging/deb/build.sh: CHANGELOG.md's newest release is $version, not $("$top/tools/version")" >&2
	exit 1
fi
# Every variable the control file names, empty unless set below: a later
# value replaces an earlier one, and a field left empty is left out.
printf '%s=\n' shlibs:Depends nsnow:Enhances nsnow:Builtins nsnow:Static-Built-Using >"$substvars"
substvar nsnow:Maintainer "$maintainer"

# A command linked statically against musl carries musl's notices: a stanza
# of the copyright file with musl's MIT licence, and musl's own copyright
# file, for the notices of each of its parts.
specs=$(cached NSNOW_MUSL_SPECS)
case $specs in
/*)
	package=$(dpkg -S "$specs" | sed 's/: .*//')
	built_using=$(dpkg-query -W -f='${source:Package} (= ${source:Version})' "$package")
	substvar nsnow:Static-Built-Using "$built_using"
	cat >>"$doc/copyright" <<EOF

Files: usr/bin/nsnow
Copyright: 2026 The nsnow authors
 2005-2020 Rich Felker and the other authors of musl
License: ISC and MIT
Comment: The command is linked statically against musl, the C library
 ($built_using); the notices of each of musl's parts
 are in LICENSE.musl beside this file.
EOF
	printf '\n%s\n' "$(licence_text MIT /usr/share/doc/musl/copyright)" >>"$doc/copyright"
	cp /usr/share/doc/musl/copyright "$doc/LICENSE.musl"
	;;
esac

# The builtins run inside their shells, calling them and sharing their data,
# and are built with their headers. The bash builtin forms one program with
# bash, which the GPL then covers whole, as the FSF's GPL FAQ says of
# plug-ins; nsnow's own source stays ISC, which the GPL allows in such a
# whole. The zsh module carries zsh's notice, from the headers' package.
zsh_copyright=$(cached NSNOW_ZSH_HEADERS)/../share/doc/zsh-dev/copyright
zsh_licence=$(licence_text Zsh "$zsh_copyright")
if [ -z "$zsh_licence" ]; then
	echo "packaging/deb/build.sh: $zsh_copyright: no Zsh licence text" >&2
	exit 1
fi
cat >>"$doc/copyright" <<EOF

Files: usr/lib/bash/nsnow
Copyright: 2026 The nsnow authors
 1987-2025 Free Software Foundation, Inc.
License: GPL-3+
Comment: The bash builtin, built with bash's headers, runs inside bash as a
 plug-in: the two form one program, distributed under the GNU GPL version 3
 or later. nsnow's own source is under the ISC licence above, which the GPL
 allows in such a program.

Files: usr/lib/*/zsh/*/nsnow.so
Copyright: 2026 The nsnow authors
 1992-2025 The Zsh Development Group
License: ISC and Zsh
Comment: The zsh module is built with zsh's headers and runs inside zsh.

License: GPL-3+
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 This program is distributed in the hope that it will be useful, but
 WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY
 or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for
 more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.

$zsh_licence
EOF
# The releases each builtin loads into, as the build read them.
bash_range=$(cached NSNOW_BASH_RANGE)
zsh_range=$(cached NSNOW_ZSH_RANGE)
substvar nsnow:Enhances "bash, zsh"
substvar nsnow:Builtins "\${Newline}\${Newline}It comes as a builtin for bash ($bash_range) and zsh ($zsh_range) too:\${Newline}after \`enable nsnow\` or \`zmodload nsnow\`, each expansion of \$NSNOW is a\${Newline}fresh reading, and \`nsnow -v NAME\` assigns one, without starting a\${Newline}process."
# The package depends on what the builtins link.
find "$root/usr/lib" -type f >"$work/objects"
(cd "$work" && xargs dpkg-shlibdeps -T"$substvars" -e <"$work/objects") 2>"$work/shlibdeps.log" || {
	cat "$work/shlibdeps.log" >&2
	exit 1
}

# -n leaves the name and time out of gzip's header, so the bytes repeat.
gzip -9n "$doc/changelog" "$root/usr/share/man/man1/nsnow.1"
chmod -R u=rwX,go=rX "$root/usr/share"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
(cd "$work" && dpkg-gencontrol -pnsnow -T"$substvars" -P"$root" -f"$work/debian/files")
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
	find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
fi
deb=$build/nsnow_${version}_$DEB_HOST_ARCH.deb
dpkg-deb --root-owner-group --build "$root" "$deb" >/dev/null
echo "$deb"
