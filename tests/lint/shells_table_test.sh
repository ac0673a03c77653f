#!/bin/sh
# packaging/shells is the one home of the shells and releases nsnow supports,
# which the build, the package and the workflow's matrices read. What the
# rest says of them must be what it gives: README's and the man page's
# ranges and lists of releases, and each release of bash or zsh named in
# them, in the Homebrew formula and in tools/fetch. Each failure names the
# file and line to change.
# usage: tests/lint/shells_table_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1

table() { grep -v '^#' packaging/shells; }
# Each "SHELL X to Y" a file says, whatever its line breaks, as
# "line: SHELL X to Y", one a line.
ranges() { # shell, file
	awk -v shell="$1" '
		function scan(text, limit, line,   rest, at) {
			rest = text
			at = 0
			while (match(rest, shell " +[0-9.]+ +to +[0-9.]*[0-9]")) {
				if (at + RSTART <= limit)
					print line ": " substr(rest, RSTART, RLENGTH)
				at += RSTART + RLENGTH - 1
				rest = substr(rest, RSTART + RLENGTH)
			}
		}
		NR > 1 { scan(prev " " $0, length(prev), NR - 1) }
		{ prev = $0 }
		END { scan(prev, length(prev), NR) }' "$2" | tr -s ' '
}

bash_oldest=$(table | awk '$1 == "bash" { print $2 }')
bash_newest=$(table | awk '$1 == "bash" { print $3 }')
zsh_releases=$(table | awk '$1 == "zsh" { sub(/^zsh +/, ""); print }')
zsh_newest=$(table | awk '$1 == "zsh" { print $NF }')
homebrew_zsh=$(table | awk '$1 == "homebrew" && $2 == "zsh" { print $3 }')
for file in README.md man/nsnow.1; do
	for shell in bash zsh; do
		[ $shell = bash ] && range="bash $bash_oldest to $bash_newest" ||
			range="zsh ${zsh_releases%% *} to $zsh_newest"
		said=$(ranges $shell $file)
		check "$file: says the $shell range" yes "$([ -n "$said" ] && echo yes)"
		while IFS= read -r line; do
			[ -n "$line" ] && check "$file:${line%%: *}: the $shell range" "$range" "${line#*: }"
		done <<EOF
$said
EOF
	done
done

# Whether the builtin loads into a release: bash's by its major and minor
# number, as the builtin's guard compares them; zsh's by name.
in_table() { # shell, release
	case $1 in
	bash)
		release=$(echo "$2" | cut -d. -f1,2)
		[ "$(printf '%s\n' "$bash_oldest" "$release" | sort -V | head -n1)" = "$bash_oldest" ] &&
			[ "$(printf '%s\n' "$release" "$bash_newest" | sort -V | tail -n1)" = "$bash_newest" ] ;;
	zsh) case " $zsh_releases " in *" $2 "*) ;; *) false ;; esac ;;
	esac
}

# Each release named, what it must be:
#   tools/fetch        bash or zsh    the newest (the macOS headers)
#   the formula        zsh            Homebrew's
#   README, man page   "not this X"   one the builtins refuse
#                      bash 3.2       Apple's /bin/bash: left alone
#                      any other      one they load into
loads() { # shell, release
	in_table "$1" "$2" && echo "one the builtins load into" || echo "one they refuse"
}
compared() { # file, text of the line, shell, release: what it must be|what it is
	case $1:$3 in
	tools/fetch:bash) echo "$bash_newest|$4" ;;
	tools/fetch:zsh) echo "$zsh_newest|$4" ;;
	packaging/homebrew/*:zsh) echo "$homebrew_zsh|$4" ;;
	*)
		case $2 in
		*"not this $3 $4"*) echo "one they refuse|$(loads "$3" "$4")" ;;
		*) echo "one the builtins load into|$(loads "$3" "$4")" ;;
		esac ;;
	esac
}
named=$(for file in README.md man/nsnow.1 packaging/homebrew/nsnow.rb.in tools/fetch; do
	grep -nE '(bash|zsh)[-_/ ][0-9]+(\.[0-9]+)+' "$file" | while IFS= read -r line; do
		text=${line#*:}
		echo "$text" | grep -oE '(bash|zsh)[-_/ ][0-9]+(\.[0-9]+)+' | tr -- '-_/' '   ' | sort -u |
			while read -r shell release; do
				[ "$shell $release" = "bash 3.2" ] ||
					echo "$file:${line%%:*}: $shell $release|$(compared "$file" "$text" "$shell" "$release")"
			done
	done
done)
while IFS='|' read -r what expected actual; do
	[ -n "$what" ] && check "$what" "$expected" "$actual"
done <<EOF
$named
EOF
check "the formula builds Homebrew's zsh, one of the table's" yes \
	"$(in_table zsh "$homebrew_zsh" && echo yes)"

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
expected="Debian $(debian_number "${debian%% *}") to $(debian_number "${debian##* }"), Ubuntu $(echo "$tested" | first_last ubuntu:)"
actual=$(readme_says 'Debian [0-9]+ to [a-z0-9]+, Ubuntu [0-9.]+ to [0-9.]*[0-9]')
check "README.md:$(line_of 'Debian [0-9]* to'): the releases tested" "$expected" "$actual"
newcomer=$(images '$4 == "yes"')
expected="Debian $(debian_number "$(echo "$newcomer" | grep '^debian:' | head -n1 | cut -d: -f2)") or later, or Ubuntu $(echo "$newcomer" | grep '^ubuntu:' | head -n1 | cut -d: -f2) or later"
actual=$(readme_says 'Debian [0-9]+ or later, or Ubuntu [0-9.]+ or later')
check "README.md:$(line_of 'Debian [0-9]* or later'): the releases README's commands are tried on" \
	"$expected" "$actual"
report
