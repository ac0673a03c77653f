// CLOCK_MONOTONIC_RAW is the Linux clock closest to the Mach counter: never
// slewed by NTP, and stopped while the machine is suspended. It counts in
// nanoseconds, so its ratio is 1/1, as on Intel Macs.
//
// The command reads it once, with the system call: finding clock_gettime in
// the vDSO and touching its pages costs a one-shot process three page
// faults, several times what the system call costs. A shell with the builtin
// loaded reads it again and again, and there the vDSO saves a system call
// each time.
#include <errno.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "mach_time.h"

// The error of the last reading, for a process that reads many times: a
// shell with the builtin loaded.
static int read_error;

uint64_t mach_absolute_time()
{
	struct timespec now;

#ifdef NSNOW_ONE_SHOT
	long failed = syscall(SYS_clock_gettime, CLOCK_MONOTONIC_RAW, &now);
#else
	int failed = clock_gettime(CLOCK_MONOTONIC_RAW, &now);
#endif
	if (failed != 0) {
		read_error = errno;
		return 0;
	}
	read_error = 0;
	return static_cast<uint64_t>(now.tv_sec) * 1000000000U +
	       static_cast<uint64_t>(now.tv_nsec);
}

const char *clock_failure()
{
	return read_error != 0 ? strerror(read_error) : nullptr;
}

int mach_timebase_info(timebase_record *timebase)
{
	timebase->numer = 1;
	timebase->denom = 1;
	return 0;
}
