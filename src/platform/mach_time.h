// The two Mach time operations nsnow reads the clock through. macOS has them
// in libSystem; elsewhere a file beside this one supplies them.
#ifndef NSNOW_MACH_TIME_H
#define NSNOW_MACH_TIME_H

#ifdef __APPLE__

#include <mach/mach_time.h>

using timebase_record = mach_timebase_info_data_t;

#else

#include <stdint.h>

// Ticks × numer ÷ denom gives nanoseconds.
struct timebase_record {
	uint32_t numer;
	uint32_t denom;
};

// The current tick count.
uint64_t mach_absolute_time();

// Fills in the tick-to-nanosecond ratio; returns 0 on success. A clock that
// could not be read by the last mach_absolute_time is reported here, so that
// no made-up reading is ever converted.
int mach_timebase_info(timebase_record *timebase);

#endif

#endif
