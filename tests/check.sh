# shellcheck shell=sh
# The shell tests' one assertion: check WHAT EXPECTED ACTUAL prints a FAIL
# with both when they differ; report ends the test with the tally.
# Sourced by the tests/*/*_test.sh scripts.
passed=0 failed=0

check() {
	if [ "$2" = "$3" ]; then
		passed=$((passed + 1))
	else
		failed=$((failed + 1))
		printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
	fi
}

report() {
	echo "$passed passed, $failed failed"
	[ "$failed" -eq 0 ]
}
