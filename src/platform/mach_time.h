/* The two Mach time operations nsnow reads the clock through, and why a
 * reading failed. macOS has the two in libSystem; elsewhere a file beside
 * this one supplies them, and on every system one supplies clock_failure.
 * C as well as C++, for the shell builtins. */
#ifndef NSNOW_MACH_TIME_H
#define NSNOW_MACH_TIME_H

#ifdef __APPLE__

#include <mach/mach_time.h>

typedef mach_timebase_info_data_t timebase_record;

#else

#include <stdint.h>

/* Ticks × numer ÷ denom gives nanoseconds. */
typedef struct timebase_record {
	uint32_t numer;
	uint32_t denom;
} timebase_record;

#ifdef __cplusplus
extern "C" {
#endif

/* The current tick count. */
uint64_t mach_absolute_time(void);

/* Fills in the tick-to-nanosecond ratio; returns 0 on success. */
int mach_timebase_info(timebase_record *timebase);

#ifdef __cplusplus
}
#endif

#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Why the last mach_absolute_time could not read the clock, or NULL if it
 * did: its count is then no reading at all. */
const char *clock_failure(void);

#ifdef __cplusplus
}
#endif

#endif
