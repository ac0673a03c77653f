// The least a static musl program of the printf family can do for one
// reading: the C library's start, one clock_gettime system call, one dprintf
// of "%llu\n" straight to the descriptor, and exit. Laid out as the release
// nsnow is, it is what nsnow costs with nothing of its own.
#include <stdio.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

int main()
{
	struct timespec now;

	if (syscall(SYS_clock_gettime, CLOCK_MONOTONIC_RAW, &now) != 0)
		return 1;
	return dprintf(STDOUT_FILENO, "%llu\n",
		       static_cast<unsigned long long>(now.tv_sec) * 1000000000U +
			       static_cast<unsigned long long>(now.tv_nsec)) < 0;
}
