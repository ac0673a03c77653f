#include "run.h"

#include <cstdlib>

std::string nsnow_path()
{
	const char *chosen = std::getenv("NSNOW_BINARY");
	return chosen != nullptr && *chosen != '\0' ? chosen : NSNOW_PATH;
}

std::string nsnow_fake_path()
{
	return NSNOW_FAKE_PATH;
}
