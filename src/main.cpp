// nsnow: print the monotonic clock in nanoseconds.
#include <stdio.h>

#include "nanoseconds.h"

int main()
{
	wide nanoseconds;

	if (read_nanoseconds(&nanoseconds) != 0)
		return 1;
	if (fits_64_bits(nanoseconds) != 0) {
		printf("%llu\n", low_64_bits(nanoseconds));
	} else {
		// Past 2^64 - 1 ns only after centuries of uptime or with an odd
		// timebase.
		char digits[decimal_size];
		printf("%s\n", decimal(nanoseconds, digits));
	}
	return flush_output();
}
