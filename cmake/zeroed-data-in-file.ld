/* The zeroed data stored in the file, after .data in the same output
 * section: the writable segment's size in the file is then its size in
 * memory, and exec maps it whole instead of clearing the tail of its page
 * itself, a copy-on-write fault inside every exec. Inserted into GNU ld's
 * default script, for the lean static layout of CMakeLists.txt. */
SECTIONS
{
	.data : { *(.data .data.*) *(.bss .bss.* COMMON) }
}
INSERT BEFORE .bss;
