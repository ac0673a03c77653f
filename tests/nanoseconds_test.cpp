// The conversion that the command and the shell builtins share, in-process,
// over a clock that the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "nanoseconds.h"
#include "wide_decimal.h"

namespace {

struct {
	uint64_t ticks;
	timebase_record timebase;
	int status;
	const char *failure;
} test_clock;

// The digits of the reading, or "" when there is none, and what it said.
std::pair<std::string, std::string> reading(uint64_t ticks, uint32_t numer, uint32_t denom,
					    int status = 0, const char *failure = nullptr)
{
	test_clock = {ticks, {numer, denom}, status, failure};
	wide nanoseconds{};
	char digits[decimal_size];
	testing::internal::CaptureStderr();
	int failed = read_nanoseconds(&nanoseconds);
	std::string err = testing::internal::GetCapturedStderr();
	return {failed != 0 ? "" : decimal(nanoseconds, digits), err};
}

} // namespace

extern "C" uint64_t mach_absolute_time(void)
{
	return test_clock.ticks;
}

extern "C" const char *clock_failure(void)
{
	return test_clock.failure;
}

extern "C" int mach_timebase_info(timebase_record *timebase)
{
	*timebase = test_clock.timebase;
	return test_clock.status;
}

namespace {

const uint64_t max64 = UINT64_MAX;

TEST(shared_conversion, gives_every_digit_or_the_reason_there_is_none)
{
	struct {
		uint64_t ticks;
		uint32_t numer, denom;
		int status;
		const char *digits, *err;
	} cases[] = {
		{0, 1, 1, 0, "0", ""},
		{7, 125, 3, 0, "291", ""},
		{2, 125, 3, 0, "83", ""},
		{uint64_t{1} << 62, 125, 3, 0, "192153584101141162666", ""},
		// either side of 2^64
		{max64, 1, 1, 0, "18446744073709551615", ""},
		{uint64_t{1} << 63, 2, 1, 0, "18446744073709551616", ""},
		// past 2^64 with only the top limb set: 10 * 2^64, then 2^64
		{uint64_t{1} << 63, 20, 1, 0, "184467440737095516160", ""},
		// up to 2^96: the largest product there is, divided by 1 and by the most
		{max64, UINT32_MAX, 1, 0, "79228162495817593515539431425", ""},
		{max64, UINT32_MAX, UINT32_MAX, 0, "18446744073709551615", ""},
		{max64, 1, UINT32_MAX, 0, "4294967297", ""},
		{7, 1, 0, 0, "", "nsnow: timebase: zero denominator\n"},
		{7, 125, 3, 5, "", "nsnow: timebase: query failed with status 5\n"},
		{7, 1, 0, -1, "", "nsnow: timebase: query failed with status -1\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(std::to_string(c.ticks) + " * " + std::to_string(c.numer) + " / " +
			     std::to_string(c.denom) + " status " + std::to_string(c.status));
		EXPECT_EQ(reading(c.ticks, c.numer, c.denom, c.status),
			  std::make_pair(std::string(c.digits), std::string(c.err)));
	}
}

// The clock's own failure is the one reported, before any timebase is asked for.
TEST(shared_conversion, a_clock_that_cannot_be_read_gives_no_reading)
{
	EXPECT_EQ(reading(7, 125, 3, 5, "Invalid argument"),
		  std::make_pair(std::string(), std::string("nsnow: clock: Invalid argument\n")));
}

TEST(shared_conversion, matches_wide_arithmetic_on_random_values)
{
	std::mt19937_64 random(20261213);
	for (int i = 0; i < 100000; i++) {
		uint64_t ticks = random() >> (random() % 64);
		auto numer = static_cast<uint32_t>(random() >> (32 + random() % 32));
		// even denominators too, but never zero
		auto denom = std::max(static_cast<uint32_t>(random() >> (32 + random() % 32)), 1U);
		u128 exact = static_cast<u128>(ticks) * numer / denom;
		wide n = multiply(ticks, numer);
		divide(&n, denom);
		char digits[decimal_size];
		ASSERT_EQ(decimal(n, digits), decimal_of(exact))
			<< ticks << " * " << numer << " / " << denom;
		ASSERT_EQ(fits_64_bits(n) != 0, exact <= max64);
		if (fits_64_bits(n) != 0) {
			ASSERT_EQ(low_64_bits(n), static_cast<uint64_t>(exact));
		}
	}
}

} // namespace
