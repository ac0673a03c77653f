#!/bin/sh
# project() in CMakeLists.txt gives nsnow's version, which tools/version
# prints: each version README and the man page name, as in a file's name
# (nsnow-1.2.3-..., nsnow_1.2.3_...) or in words (nsnow 1.2.3), must be it.
# usage: tests/lint/version_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
version=$(tools/version) || exit 1

# Each a line: file:line:name.
while IFS= read -r named; do
	[ -n "$named" ] || continue
	check "${named%:*}: ${named##*:}" "$version" "$(echo "${named##*:}" | grep -oE '[0-9]+\.[0-9.]+')"
done <<EOF
$(grep -noE 'nsnow[-_ ]v?[0-9]+\.[0-9]+(\.[0-9]+)?' README.md man/nsnow.1)
EOF
check "README names the version" yes "$(grep -q "nsnow-$version-" README.md && echo yes)"
report
