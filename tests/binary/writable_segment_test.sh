#!/bin/sh
# The static Linux nsnow's writable data is one segment, on one page, that
# exec maps from the file whole. A segment larger in memory than in the
# file has exec clear the rest of its page itself, a copy-on-write fault in
# every run; data past the page costs a page fault more. The page is 4 KiB,
# the smallest of the systems nsnow runs on: a segment within one such page
# is within one page of any larger size.
# usage: tests/binary/writable_segment_test.sh READELF NSNOW
set -u
. "$(dirname "$0")/../check.sh"
usage='usage: writable_segment_test.sh READELF NSNOW'
headers=$("${1:?$usage}" -lW "${2:?$usage}") || exit 1

# Each LOAD header's VirtAddr, FileSiz and MemSiz where its flags, the
# fields between MemSiz and Align ("RW " or "R E"), have a W.
writable=$(printf '%s\n' "$headers" | awk '$1 == "LOAD" {
	flags = ""
	for (i = 7; i < NF; i++)
		flags = flags $i
	if (flags ~ /W/)
		print $3, $5, $6
}')
count=$(printf '%s' "$writable" | grep -c .)
check "writable LOAD segments" 1 "$count"
if [ "$count" -eq 1 ]; then
	read -r address file_size memory_size <<EOF
$writable
EOF
	check "writable segment's size in the file (FileSiz), as in memory" \
		"$((memory_size))" "$((file_size))"
	page=4096
	end=$((address % page + memory_size))
	check "writable segment ($((memory_size)) bytes at $address) within its first page" yes \
		"$([ "$end" -le "$page" ] && echo yes || echo "no: $((end - page)) bytes past it")"
fi
report
