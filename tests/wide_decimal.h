// The tests' own reference for the conversion: 128-bit arithmetic, which
// nsnow does without, and its digits.
#ifndef NSNOW_TESTS_WIDE_DECIMAL_H
#define NSNOW_TESTS_WIDE_DECIMAL_H

#include <string>

__extension__ typedef unsigned __int128 u128;

inline std::string decimal_of(u128 n)
{
	std::string digits;
	do {
		digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
		n /= 10;
	} while (n != 0);
	return digits;
}

#endif
