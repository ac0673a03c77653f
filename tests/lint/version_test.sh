#!/bin/sh
# project() in CMakeLists.txt gives nsnow's version and the repository's
# address, which tools/version prints: each version README and the man page
# name, as in a file's name (nsnow-1.2.3-..., nsnow_1.2.3_...) or in words
# (nsnow 1.2.3), must be it, and each address of a repository that README
# and the package's copyright give must be that one.
# usage: tests/lint/version_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
version=$(tools/version) || exit 1
homepage=$(tools/version --homepage) || exit 1

# Each a line: file:line:name.
while IFS= read -r named; do
	[ -n "$named" ] || continue
	check "${named%:*}: ${named##*:}" "$version" "$(echo "${named##*:}" | grep -oE '[0-9]+\.[0-9.]+')"
done <<EOF
$(grep -noE 'nsnow[-_ ]v?[0-9]+\.[0-9]+(\.[0-9]+)?' README.md man/nsnow.1)
EOF
while IFS= read -r named; do
	[ -n "$named" ] || continue
	check "${named%:https*}: the repository" "$homepage" "https${named#*:https}"
done <<EOF
$(grep -noE 'https://github\.com/[^/ >`]+/[^/ >`]+' README.md packaging/deb/copyright)
EOF
check "README names the repository" yes "$(grep -qF "$homepage" README.md && echo yes)"
check "README names the version" yes "$(grep -q "nsnow-$version-" README.md && echo yes)"
report
