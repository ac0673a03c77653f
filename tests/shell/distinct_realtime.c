/* Preloaded into the shell whose own special the differential run reads:
 * each reading of the realtime clock waits out its microsecond before it
 * returns, so that no two readings, in one process or in a parent and its
 * child, are equal, as no two of NSNOW's nanoseconds are. bash's
 * EPOCHREALTIME reads gettimeofday, zsh/datetime's clock_gettime. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/time.h>
#include <time.h>

typedef int clock_reader(clockid_t, struct timespec *);

static int read_clock(clockid_t clock, struct timespec *now)
{
	static clock_reader *real;
	struct timespec later;
	int status;

	if (real == NULL)
		real = (clock_reader *)dlsym(RTLD_NEXT, "clock_gettime");
	status = real(clock, now);
	if (status != 0 || clock != CLOCK_REALTIME)
		return status;
	do
		real(clock, &later);
	while (later.tv_sec == now->tv_sec && later.tv_nsec / 1000 == now->tv_nsec / 1000);
	return 0;
}

int clock_gettime(clockid_t clock, struct timespec *now)
{
	return read_clock(clock, now);
}

int gettimeofday(struct timeval *restrict now, void *restrict zone)
{
	struct timespec reading;

	(void)zone;
	if (read_clock(CLOCK_REALTIME, &reading) != 0)
		return -1;
	now->tv_sec = reading.tv_sec;
	now->tv_usec = reading.tv_nsec / 1000;
	return 0;
}
