// On macOS and Windows the command writes its line as the builtins do,
// through stdout's stream: what writing straight to the descriptor would
// save there has not been measured.
#include "output.h"

int print_reading(wide nanoseconds)
{
	return print_line(nanoseconds);
}
