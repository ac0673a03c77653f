/*
 * Looks up the path of each executable under test at every call, environment first, then the
 * compiled-in default.
 */
#include "run.h"

#include <cstdlib>

static std::string chosen_or(const char *variable, const char *built)
{
	const char *chosen = std::getenv(variable);
	// A variable set to nothing counts as unset, so the result is empty only if the default is.
	return chosen != nullptr && *chosen != '\0' ? chosen : built;
}

std::string nsnow_path()
{
	return chosen_or("NSNOW_BINARY", NSNOW_PATH);
}

std::string nsnow_fake_path()
{
	return chosen_or("NSNOW_FAKE_BINARY", NSNOW_FAKE_PATH);
}
