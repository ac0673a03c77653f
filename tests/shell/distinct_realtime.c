/* Preloaded into the shell whose own special the differential run reads:
 * each reading of the realtime clock waits out its microsecond before it
 * returns, so that no two readings, in one process or in a parent and its
 * child, are equal, as no two of NSNOW's nanoseconds are. bash's
 * EPOCHREALTIME reads gettimeofday, zsh/datetime's clock_gettime. The
 * clock is read with the system call itself, so that the library runs in
 * the chroots of older releases too, whose C library is older than the one
 * it was built with. */
#define _GNU_SOURCE
#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

int clock_gettime(clockid_t clock, struct timespec *now)
{
	struct timespec later;

	if (syscall(SYS_clock_gettime, clock, now) != 0)
		return -1;
	if (clock != CLOCK_REALTIME)
		return 0;
	do
		(void)syscall(SYS_clock_gettime, clock, &later);
	while (later.tv_sec == now->tv_sec && later.tv_nsec / 1000 == now->tv_nsec / 1000);
	return 0;
}

int gettimeofday(struct timeval *restrict now, void *restrict zone)
{
	struct timespec reading;

	(void)zone;
	if (clock_gettime(CLOCK_REALTIME, &reading) != 0)
		return -1;
	now->tv_sec = reading.tv_sec;
	now->tv_usec = reading.tv_nsec / 1000;
	return 0;
}
