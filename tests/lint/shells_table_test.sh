#!/bin/sh
# packaging/shells is the one home of the shells and releases nsnow
# supports; the build, the manual, tools/fetch and the workflow's matrices
# derive theirs from it. What is still written by hand must agree with it:
# the zsh of the Homebrew formula's resource, the man page's examples of a
# shell the builtins refuse, and README's lists of releases. Each failure
# names the file and line to change.
# usage: tests/lint/shells_table_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1

table() { grep -v '^#' packaging/shells; }
# A shell's releases in the table's rows, oldest first: bash's by major and
# minor, as the builtin's guard compares them.
releases() { # column
	table | awk -v column="$1" '$1 == "release" || $1 == "homebrew" { print $column }' | sort -uV
}
bash_releases=$(releases 3)
zsh_releases=$(releases 4)

homebrew_zsh=$(table | awk '$1 == "homebrew" { print $4 }')
formula=$(grep -noE 'zsh-[0-9.]*[0-9]\.tar' packaging/homebrew/nsnow.rb.in)
check "the formula names Homebrew's zsh" yes "$([ -n "$formula" ] && echo yes)"
while IFS=: read -r line said; do
	check "packaging/homebrew/nsnow.rb.in:$line: Homebrew's zsh, its row's" "zsh-$homebrew_zsh.tar" "$said"
done <<EOF
$formula
EOF

# "not this bash 4.4.20": one outside the range, by major and minor.
refused() { # shell, release
	case $1 in
	bash) release=$(echo "$2" | cut -d. -f1,2)
		oldest=$(echo "$bash_releases" | head -n1) newest=$(echo "$bash_releases" | tail -n1)
		[ "$(printf '%s\n' "$release" "$oldest" | sort -V | head -n1)" != "$oldest" ] ||
			[ "$(printf '%s\n' "$release" "$newest" | sort -V | tail -n1)" != "$newest" ] ;;
	zsh) ! echo "$zsh_releases" | grep -qx "$2" ;;
	esac && echo "one the builtins refuse" || echo "one they load into"
}
examples=$(grep -noE 'not this (bash|zsh) [0-9.]*[0-9]' man/nsnow.1)
while IFS=: read -r line said; do
	[ -n "$line" ] && check "man/nsnow.1:$line: $said" "one the builtins refuse" \
		"$(refused "$(echo "$said" | cut -d' ' -f3)" "$(echo "$said" | cut -d' ' -f4)")"
done <<EOF
$examples
EOF

# README's lists of Debian and Ubuntu releases: those the table tests, and
# those README's commands are tried on. Debian's rows name their suites,
# README their numbers.
debian_number() { # suite
	case $1 in
	bullseye) echo 11 ;; bookworm) echo 12 ;; trixie) echo 13 ;; forky) echo 14 ;; duke) echo 15 ;;
	unstable) echo unstable ;;
	*) echo "$1 (no number known: add it to tests/lint/shells_table_test.sh)" ;;
	esac
}
images() { # awk condition on the release rows; their images, one a line
	table | awk '$1 == "release" && ('"$1"') { print $2 }'
}
first_last() { # prefix; the images' names, without the prefix, as "first to last"
	grep "^$1" | sed "s/^$1//" | sed -n '1p;$p' | tr '\n' ' ' | sed 's/ $//; s/ / to /'
}
readme_says() { # what, as a pattern: README's line and its words
	tr '\n' ' ' <README.md | tr -s ' ' | grep -oE "$1" | head -n1
}
line_of() { # the first word of what README says
	grep -n "$1" README.md | head -n1 | cut -d: -f1
}
tested=$(images 1)
debian=$(echo "$tested" | first_last debian:)
expected="Debian $(debian_number "${debian%% *}") to $(debian_number "${debian##* }") and Ubuntu $(echo "$tested" | first_last ubuntu:)"
actual=$(readme_says 'Debian [0-9]+ to [a-z0-9]+ and Ubuntu [0-9.]+ to [0-9.]*[0-9]')
check "README.md:$(line_of 'Debian [0-9]* to'): the releases tested" "$expected" "$actual"
newcomer=$(images '$6 == "yes"')
expected="Debian $(debian_number "$(echo "$newcomer" | grep '^debian:' | head -n1 | cut -d: -f2)") or later, or Ubuntu $(echo "$newcomer" | grep '^ubuntu:' | head -n1 | cut -d: -f2) or later"
actual=$(readme_says 'Debian [0-9]+ or later, or Ubuntu [0-9.]+ or later')
check "README.md:$(line_of 'Debian [0-9]* or later'): the releases README's commands are tried on" \
	"$expected" "$actual"
report
