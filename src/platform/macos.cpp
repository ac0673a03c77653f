// macOS reads the clock through libSystem's own Mach time services, whose
// tick counter cannot fail to be read.
#include "mach_time.h"

const char *clock_failure()
{
	return nullptr;
}
