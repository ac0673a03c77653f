#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "run.h"

namespace {

void expect_outcome(const outcome &got, const std::string &out, const std::string &err, int status)
{
	EXPECT_EQ(got.out, out);
	EXPECT_EQ(got.err, err);
	EXPECT_EQ(got.status, status);
}

outcome run_fake(const std::string &ticks, const std::string &numer, const std::string &denom,
		 const std::vector<std::string> &more = {})
{
	std::vector<std::string> settings = {"NSNOW_FAKE_TICKS=" + ticks, "NSNOW_FAKE_NUMER=" + numer,
					     "NSNOW_FAKE_DENOM=" + denom};
	settings.insert(settings.end(), more.begin(), more.end());
	return run(nsnow_fake_path(), {}, settings);
}

bool is_number_line(const std::string &text)
{
	if (text.size() < 2 || text.back() != '\n')
		return false;
	std::string digits = text.substr(0, text.size() - 1);
	if (digits.find_first_not_of("0123456789") != std::string::npos)
		return false;
	return digits == "0" || digits[0] != '0';
}

const std::vector<std::vector<std::string>> odd_arguments = {
	{"-h"}, {"--help"}, {"--version"}, {"-"}, {"--"}, {""}, {"-n", "3"},
	{"with space"}, {"\xff\xfe"}, {"%s%n%llu"}, {"a", "b", "c", "d", "e", "f"},
};

// The arithmetic is the in-process tests'; the command's own is its output
// path: a reading that fits 64 bits goes through printf, a wider one through
// its own digits, and each failure says why there is no reading.
TEST(conversion, prints_each_width_of_reading)
{
	struct {
		const char *ticks, *numer, *denom, *out;
	} cases[] = {
		{"0", "1", "1", "0\n"},
		{"7", "125", "3", "291\n"},
		// either side of 2^64, and the largest reading there is
		{"18446744073709551615", "1", "1", "18446744073709551615\n"},
		{"9223372036854775808", "2", "1", "18446744073709551616\n"},
		{"18446744073709551615", "4294967295", "1", "79228162495817593515539431425\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(std::string(c.ticks) + " * " + c.numer + " / " + c.denom);
		expect_outcome(run_fake(c.ticks, c.numer, c.denom), c.out, "", 0);
	}
}

TEST(conversion, no_reading_prints_no_number)
{
	struct {
		const char *denom, *setting, *err;
	} cases[] = {
		{"0", "NSNOW_FAKE_STATUS=0", "nsnow: timebase: zero denominator\n"},
		{"3", "NSNOW_FAKE_STATUS=5", "nsnow: timebase: query failed with status 5\n"},
		{"3", "NSNOW_FAKE_CLOCK_ERROR=1", "nsnow: clock: Operation not permitted\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.setting);
		expect_outcome(run_fake("7", "125", c.denom, {c.setting}), "", c.err, 1);
	}
}

struct write_failure {
	const char *name;
	sink where;
	std::vector<std::string> errs; // the C libraries word some errors differently
	int status;
	std::size_t written = 0; // how much of the line the sink takes before failing
};

void PrintTo(const write_failure &c, std::ostream *os)
{
	*os << c.name;
}

class failed_write : public testing::TestWithParam<write_failure> {};

TEST_P(failed_write, is_reported)
{
	const write_failure &c = GetParam();
	if (const char *why = sink_unavailable(c.where))
		GTEST_SKIP() << why;
	outcome got = run(nsnow_path(), {}, {}, c.where);
	EXPECT_EQ(got.out.size(), c.written) << got.out;
	EXPECT_EQ(got.out.find_first_not_of("0123456789"), std::string::npos) << got.out;
	EXPECT_NE(std::find(c.errs.begin(), c.errs.end(), got.err), c.errs.end())
		<< "stderr: " << testing::PrintToString(got.err);
	EXPECT_EQ(got.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
	output, failed_write,
	testing::Values(
		write_failure{"dev_full", sink::dev_full, {"nsnow: write error: No space left on device\n"}, 1},
		write_failure{"closed", sink::closed, {"nsnow: write error: Bad file descriptor\n"}, 1},
		write_failure{"broken_pipe", sink::broken_pipe, {""}, 128 + 13}, // SIGPIPE
		// Wine's C runtime takes a pipe without a reader for EINVAL.
		write_failure{"broken_pipe_ignored", sink::broken_pipe_ignored,
			      {"nsnow: write error: Broken pipe\n", "nsnow: write error: Invalid argument\n"}, 1},
		// Through stdout's stream (macOS), line-buffered: the write fails
		// inside printf, and the flush after it has nothing left to write;
		// only the stream's error flag knows.
		write_failure{"hung_up_terminal", sink::hung_up_terminal,
			      {"nsnow: write error: Input/output error\n", "nsnow: write error: I/O error\n"}, 1},
		// The first write takes the line's first bytes: what is left is
		// written on, and that write fails.
		write_failure{"partial_write", sink::file_size_limit, {"nsnow: write error: File too large\n"}, 1,
			      file_size_limit_bytes}),
	[](const testing::TestParamInfo<write_failure> &info) { return std::string(info.param.name); });

TEST(real_clock, reading_lies_between_readings_taken_around_it)
{
	for (int i = 0; i < 10; i++) {
		uint64_t before = reference_clock_ns();
		// The fake clock's settings must not reach the real one.
		outcome got = run(nsnow_path(), {}, {"NSNOW_FAKE_TICKS=5", "NSNOW_FAKE_DENOM=0"});
		uint64_t after = reference_clock_ns();

		ASSERT_TRUE(is_number_line(got.out)) << got.out;
		EXPECT_EQ(got.err, "");
		EXPECT_EQ(got.status, 0);
		uint64_t reading = std::stoull(got.out);
		EXPECT_LE(before, reading);
		EXPECT_LE(reading, after);
	}
}

TEST(real_clock, arguments_change_nothing)
{
	for (const auto &args : odd_arguments) {
		SCOPED_TRACE(args[0]);
		outcome got = run(nsnow_path(), args);
		EXPECT_TRUE(is_number_line(got.out)) << got.out;
		EXPECT_EQ(got.err, "");
		EXPECT_EQ(got.status, 0);
	}
}

} // namespace
