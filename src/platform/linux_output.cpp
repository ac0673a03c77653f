// On Linux the command writes its line with one dprintf straight to the
// descriptor: a single writev. stdout's stream would first ask the terminal
// for its size (ioctl TIOCGWINSZ), and its buffer and code cost the process
// another page; beside a program that does only what this one does, that
// was most of what nsnow paid (bench/README.md).
#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include "output.h"

int print_reading(wide nanoseconds)
{
	int printed;

	if (fits_64_bits(nanoseconds) != 0) {
		printed = dprintf(STDOUT_FILENO, "%llu\n", low_64_bits(nanoseconds));
	} else {
		char digits[decimal_size];
		printed = dprintf(STDOUT_FILENO, "%s\n", wide_decimal(nanoseconds, digits));
	}
	// A partial write is no failure to the C library: it writes the rest
	// until the line is out or a write fails, and then returns a negative
	// count with errno saying why. Any other count is the whole line.
	if (printed < 0) {
		report_write_error(errno);
		return 1;
	}
	return 0;
}
