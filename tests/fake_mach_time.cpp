// A clock for tests: the tick count, timebase and query status come from
// NSNOW_FAKE_TICKS, NSNOW_FAKE_NUMER, NSNOW_FAKE_DENOM and NSNOW_FAKE_STATUS,
// and a clock that cannot be read from NSNOW_FAKE_CLOCK_ERROR, an errno.
#include <stdlib.h>
#include <string.h>

#include "mach_time.h"

static unsigned long long setting(const char *name, unsigned long long fallback)
{
	const char *text = getenv(name);

	return text != nullptr ? strtoull(text, nullptr, 10) : fallback;
}

uint64_t mach_absolute_time()
{
	return setting("NSNOW_FAKE_TICKS", 0);
}

const char *clock_failure()
{
	auto error = static_cast<int>(setting("NSNOW_FAKE_CLOCK_ERROR", 0));

	return error != 0 ? strerror(error) : nullptr;
}

int mach_timebase_info(timebase_record *timebase)
{
	timebase->numer = static_cast<uint32_t>(setting("NSNOW_FAKE_NUMER", 1));
	timebase->denom = static_cast<uint32_t>(setting("NSNOW_FAKE_DENOM", 1));
	return static_cast<int>(setting("NSNOW_FAKE_STATUS", 0));
}
