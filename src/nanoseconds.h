/* A clock reading in nanoseconds, exactly, and the words for its failures:
 * shared by the nsnow command and its shell builtins, so that all of them
 * print the same digits for a reading and fail alike. Written in the common
 * ground of C and C++, as the shells' headers are C. */
#ifndef NSNOW_NANOSECONDS_H
#define NSNOW_NANOSECONDS_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "mach_time.h"

/* A 96-bit number as three 32-bit limbs, most significant first: wide
 * enough for any 64-bit tick count times any 32-bit numerator. */
struct wide {
	uint32_t limb[3];
};

/* The decimal digits of any such number: 2^96 - 1 has 29, and a NUL. */
enum { decimal_size = 30 };

static inline struct wide multiply(uint64_t a, uint32_t b)
{
	uint64_t low = (a & 0xffffffffU) * b;
	uint64_t high = (a >> 32) * b + (low >> 32);
	struct wide product = {{(uint32_t)(high >> 32), (uint32_t)high, (uint32_t)low}};

	return product;
}

/* Short division, limb by limb: each step divides a value whose upper half
 * is a remainder below the divisor, so it fits in 64 bits and the quotient
 * is exact. Returns the remainder. Dividing by 1, as Linux's and Intel
 * Macs' timebase does, leaves n as it is without three hardware divisions,
 * one after another, where a shell's $NSNOW costs little more than the
 * clock. */
static inline uint32_t divide(struct wide *n, uint32_t divisor)
{
	uint64_t remainder = 0;
	int i;

	if (divisor == 1)
		return 0;
	for (i = 0; i < 3; i++) {
		uint64_t part = remainder << 32 | n->limb[i];
		n->limb[i] = (uint32_t)(part / divisor);
		remainder = part % divisor;
	}
	return (uint32_t)remainder;
}

static inline int fits_64_bits(struct wide n)
{
	return n.limb[0] == 0 ? 1 : 0;
}

static inline unsigned long long low_64_bits(struct wide n)
{
	return (unsigned long long)n.limb[1] << 32 | n.limb[2];
}

/* Writes n's digits to the end of digits[] and returns the first: three
 * divisions a digit, for any value. */
static inline const char *wide_decimal(struct wide n, char digits[decimal_size])
{
	int first = decimal_size - 1;

	digits[first] = '\0';
	do
		digits[--first] = (char)('0' + divide(&n, 10));
	while ((n.limb[0] | n.limb[1] | n.limb[2]) != 0);
	return digits + first;
}

/* As wide_decimal, but a value that fits 64 bits, as every reading of a
 * real clock does, takes one division for two digits: $NSNOW pays this at
 * each expansion. */
static inline const char *decimal(struct wide n, char digits[decimal_size])
{
	int first = decimal_size - 1;

	digits[first] = '\0';
	if (fits_64_bits(n) != 0) {
		/* Two digits a division: half the chain of dependent steps. */
		static const char pairs[] = "00010203040506070809101112131415161718192021222324"
					    "25262728293031323334353637383940414243444546474849"
					    "50515253545556575859606162636465666768697071727374"
					    "75767778798081828384858687888990919293949596979899";
		unsigned long long value = low_64_bits(n);

		while (value >= 100) {
			unsigned pair = (unsigned)(value % 100) * 2;

			value /= 100;
			digits[--first] = pairs[pair + 1];
			digits[--first] = pairs[pair];
		}
		if (value >= 10) {
			digits[--first] = pairs[value * 2 + 1];
			digits[--first] = pairs[value * 2];
		} else {
			digits[--first] = (char)('0' + value);
		}
		return digits + first;
	}
	return wide_decimal(n, digits);
}

/* Why there is no reading: the clock's words for why it could not be read,
 * or else the timebase query's status, which is 0 where the query gave a
 * zero denominator. Kept as they are and put into words only when said:
 * the command goes without snprintf. */
struct failure {
	const char *clock;
	int status;
};

/* Reads the clock, ticks first and the timebase afresh after them, and
 * converts the reading. Returns 0, or 1 with why there is no reading in
 * *failure. */
static inline int reading_failed(struct wide *nanoseconds, struct failure *failure)
{
	uint64_t ticks = mach_absolute_time();
	timebase_record timebase;

	failure->clock = clock_failure();
	failure->status = 0;
	if (failure->clock != NULL)
		return 1;
	failure->status = mach_timebase_info(&timebase);
	if (failure->status != 0 || timebase.denom == 0)
		return 1;
	*nanoseconds = multiply(ticks, timebase.numer);
	divide(nanoseconds, timebase.denom);
	return 0;
}

/* Says on stderr why there is no reading. */
static inline void report_failure(const struct failure *failure)
{
	if (failure->clock != NULL)
		(void)fprintf(stderr, "nsnow: clock: %s\n", failure->clock);
	else if (failure->status != 0)
		(void)fprintf(stderr, "nsnow: timebase: query failed with status %d\n",
			      failure->status);
	else
		(void)fputs("nsnow: timebase: zero denominator\n", stderr);
}

/* As reading_failed, but says why there is no reading. Returns 0, or 1 if
 * there is none. */
static inline int read_nanoseconds(struct wide *nanoseconds)
{
	struct failure failure;

	if (reading_failed(nanoseconds, &failure) != 0) {
		report_failure(&failure);
		return 1;
	}
	return 0;
}

/* Says on stderr why the line could not be written: error is an errno. */
static inline void report_write_error(int error)
{
	(void)fprintf(stderr, "nsnow: write error: %s\n", strerror(error));
}

/* Writes the reading to stdout as one line and flushes it: a full disk or a
 * closed stdout shows only then. Returns 0, or says so on stderr and returns
 * 1, with the stream's error cleared for whatever writes to it next. */
static inline int print_line(struct wide nanoseconds)
{
	if (fits_64_bits(nanoseconds) != 0) {
		printf("%llu\n", low_64_bits(nanoseconds));
	} else {
		/* Past 2^64 - 1 ns only after centuries of uptime or with an odd
		 * timebase: the command, which prints once, goes without the
		 * builtins' faster digits and their table. */
		char digits[decimal_size];
		printf("%s\n", wide_decimal(nanoseconds, digits));
	}
	if (fflush(stdout) != 0 || ferror(stdout) != 0) {
		report_write_error(errno);
		clearerr(stdout);
		return 1;
	}
	return 0;
}

#endif
