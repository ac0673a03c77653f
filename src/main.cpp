// nsnow: print the monotonic clock in nanoseconds.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "mach_time.h"

// A 96-bit number as three 32-bit limbs, most significant first: wide
// enough for any 64-bit tick count times any 32-bit numerator.
struct wide {
	uint32_t limb[3];
};

static wide multiply(uint64_t a, uint32_t b)
{
	uint64_t low = (a & 0xffffffff) * b;
	uint64_t high = (a >> 32) * b + (low >> 32);

	return {{static_cast<uint32_t>(high >> 32), static_cast<uint32_t>(high),
		 static_cast<uint32_t>(low)}};
}

// Short division, limb by limb: each step divides a value whose upper half
// is a remainder below the divisor, so it fits in 64 bits and the quotient
// is exact. Returns the remainder.
static uint32_t divide(wide &n, uint32_t divisor)
{
	uint64_t remainder = 0;

	for (uint32_t &limb : n.limb) {
		uint64_t part = remainder << 32 | limb;
		limb = static_cast<uint32_t>(part / divisor);
		remainder = part % divisor;
	}
	return static_cast<uint32_t>(remainder);
}

static void print_line(wide n)
{
	if (n.limb[0] == 0) {
		unsigned long long value = static_cast<unsigned long long>(n.limb[1]) << 32 | n.limb[2];
		printf("%llu\n", value);
		return;
	}
	// Past 2^64 - 1 ns only after centuries of uptime or with an odd
	// timebase; 2^96 has 29 digits.
	char digits[30];
	char *first = digits + sizeof digits;
	*--first = '\0';
	do
		*--first = static_cast<char>('0' + divide(n, 10));
	while ((n.limb[0] | n.limb[1] | n.limb[2]) != 0);
	printf("%s\n", first);
}

int main()
{
	uint64_t ticks = mach_absolute_time();
	timebase_record timebase;
	int status = mach_timebase_info(&timebase);

	if (status != 0) {
		(void)fprintf(stderr, "nsnow: timebase: query failed with status %d\n", status);
		return 1;
	}
	if (timebase.denom == 0) {
		(void)fputs("nsnow: timebase: zero denominator\n", stderr);
		return 1;
	}

	wide nanoseconds = multiply(ticks, timebase.numer);
	divide(nanoseconds, timebase.denom);
	print_line(nanoseconds);

	// A full disk or a closed stdout shows only here; exit would hide it.
	if (fflush(stdout) != 0 || ferror(stdout) != 0) {
		(void)fprintf(stderr, "nsnow: write error: %s\n", strerror(errno));
		return 1;
	}
	return 0;
}
