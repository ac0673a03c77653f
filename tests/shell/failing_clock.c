/* Preloaded into a shell that loads the real builtin: clock_gettime fails,
 * with the kernel's EINVAL for a clock it does not have, for the clock that
 * NSNOW_FAILING_CLOCK names (CLOCK_MONOTONIC_RAW, say), and reads every other
 * clock as it would. The setting is read at each call, so that a script may
 * make the clock fail once the builtin has loaded. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static const struct {
	const char *name;
	clockid_t id;
} clocks[] = {
	{"CLOCK_REALTIME", CLOCK_REALTIME},
	{"CLOCK_MONOTONIC", CLOCK_MONOTONIC},
	{"CLOCK_MONOTONIC_RAW", CLOCK_MONOTONIC_RAW},
	{"CLOCK_BOOTTIME", CLOCK_BOOTTIME},
};

int clock_gettime(clockid_t clock, struct timespec *now)
{
	const char *failing = getenv("NSNOW_FAILING_CLOCK");
	size_t i;

	for (i = 0; failing != NULL && i < sizeof clocks / sizeof *clocks; i++)
		if (clocks[i].id == clock && strcmp(clocks[i].name, failing) == 0) {
			errno = EINVAL;
			return -1;
		}
	return (int)syscall(SYS_clock_gettime, clock, now);
}
