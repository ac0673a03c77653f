// The performance counter is Windows' tick count and its frequency the
// ticks per second, so the ratio to nanoseconds is 10^9 / frequency, reduced
// to lowest terms to fit the 32-bit timebase record: 100/1 at the 10 MHz of
// Windows 10 and later, and exact at any other rate.
#include <stdio.h>
#include <windows.h>

#include "mach_time.h"

// The error of the last reading, for a process that reads many times: a
// shell with the builtin loaded.
static int read_error;

// The error of the call that just failed, never 0, which would mean success.
static int last_error()
{
	DWORD error = GetLastError();

	return error != 0 ? static_cast<int>(error) : ERROR_GEN_FAILURE;
}

uint64_t mach_absolute_time()
{
	LARGE_INTEGER now;

	if (QueryPerformanceCounter(&now) == 0) {
		read_error = last_error();
		return 0;
	}
	read_error = 0;
	return static_cast<uint64_t>(now.QuadPart);
}

const char *clock_failure()
{
	static char words[64];

	if (read_error == 0)
		return nullptr;
	(void)snprintf(words, sizeof words, "QueryPerformanceCounter failed with error %d",
		       read_error);
	return words;
}

static uint64_t greatest_common_divisor(uint64_t a, uint64_t b)
{
	while (b != 0) {
		uint64_t rest = a % b;
		a = b;
		b = rest;
	}
	return a;
}

int mach_timebase_info(timebase_record *timebase)
{
	LARGE_INTEGER frequency;

	if (QueryPerformanceFrequency(&frequency) == 0)
		return last_error();
	if (frequency.QuadPart <= 0)
		return ERROR_INVALID_DATA;

	const uint64_t nanoseconds_per_second = 1000000000;
	uint64_t rate = static_cast<uint64_t>(frequency.QuadPart);
	uint64_t common = greatest_common_divisor(nanoseconds_per_second, rate);
	// The numerator divides 10^9 and always fits; a rate above 4.29 GHz
	// that shares too little with 10^9 leaves a denominator that does not.
	if (rate / common > UINT32_MAX)
		return ERROR_ARITHMETIC_OVERFLOW;
	timebase->numer = static_cast<uint32_t>(nanoseconds_per_second / common);
	timebase->denom = static_cast<uint32_t>(rate / common);
	return 0;
}
