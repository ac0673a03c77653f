// The least a clock command can do: no C library and no start-up code; one
// clock_gettime system call, the decimal line built on the stack, one write
// and exit. What it costs beyond the exec floor is what printing a reading
// costs at the very least.
#include <stdint.h>

namespace {

long system_call(long number, long a, long b, long c)
{
	long result;
	asm volatile("syscall"
		     : "=a"(result)
		     : "a"(number), "D"(a), "S"(b), "d"(c)
		     : "rcx", "r11", "memory");
	return result;
}

const long sys_write = 1, sys_clock_gettime = 228, sys_exit_group = 231;
const long clock_monotonic_raw = 4;

} // namespace

extern "C" [[noreturn]] void _start()
{
	struct {
		int64_t seconds, nanoseconds;
	} now;
	system_call(sys_clock_gettime, clock_monotonic_raw, reinterpret_cast<long>(&now), 0);
	uint64_t n = static_cast<uint64_t>(now.seconds) * 1000000000 + static_cast<uint64_t>(now.nanoseconds);

	char line[24];
	char *first = line + sizeof line;
	*--first = '\n';
	do {
		*--first = static_cast<char>('0' + n % 10);
		n /= 10;
	} while (n != 0);
	system_call(sys_write, 1, reinterpret_cast<long>(first), line + sizeof line - first);
	system_call(sys_exit_group, 0, 0, 0);
	__builtin_unreachable();
}
