#!/bin/sh
# project() in CMakeLists.txt gives nsnow's one-line description, which
# tools/version --description prints, and README's first paragraph says
# what nsnow is: each copy must be its home's words. The man page's .Nd and
# the package's Description are the line itself; Homebrew's desc, bash's
# help nsnow and the shell test's copy of it begin with it as a sentence;
# the package's long description begins with README's paragraph.
# usage: tests/lint/description_test.sh
set -u
. "$(dirname "$0")/../check.sh"
cd "$(dirname "$0")/../.." || exit 1
line=$(tools/version --description) || exit 1
sentence=$(printf %s "$line" | cut -c1 | tr a-z A-Z)$(printf %s "$line" | cut -c2-)
# README's first paragraph, in one line, without its code marks.
paragraph=$(sed -n '3,/^$/p' README.md | tr '\n' ' ' | sed 's/`//g; s/ *$//')

check "man/nsnow.1: .Nd" ".Nd $line" "$(grep '^\.Nd ' man/nsnow.1)"
check "packaging/deb/control: Description" "Description: $line" "$(grep '^Description: ' packaging/deb/control)"
long=$(sed -n '/^Description: /,$s/^ //p' packaging/deb/control | tr '\n' ' ')
check "packaging/deb/control: the long description begins with README's first paragraph" yes \
	"$(case $long in "$paragraph"*) echo yes ;; esac)"
check "packaging/homebrew/nsnow.rb.in: desc" yes \
	"$(grep -q "^  desc \"${sentence}[,\"]" packaging/homebrew/nsnow.rb.in && echo yes)"
check "src/shell/bash.c: help nsnow" "\"$sentence.\"," "$(sed -n '/nsnow_doc\[\] = {/{n;s/^[[:space:]]*//p;}' src/shell/bash.c)"
check "tests/shell/shell_test.sh: help nsnow" yes \
	"$(grep "^t bash 'help'" tests/shell/shell_test.sh | grep -qF "\\n    $sentence.'" && echo yes)"
report
