// nsnow: print the monotonic clock in nanoseconds.
#include "output.h"

int main()
{
	wide nanoseconds;

	if (read_nanoseconds(&nanoseconds) != 0)
		return 1;
	return print_reading(nanoseconds);
}
