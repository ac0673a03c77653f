#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "run.h"
#include "wide_decimal.h"

namespace {

void expect_outcome(const outcome &got, const std::string &out, const std::string &err, int status)
{
	EXPECT_EQ(got.out, out);
	EXPECT_EQ(got.err, err);
	EXPECT_EQ(got.status, status);
}

outcome run_fake(const std::string &ticks, const std::string &numer, const std::string &denom,
		 const std::string &status = "0", const std::vector<std::string> &args = {})
{
	return run(nsnow_fake_path(), args,
		   {"NSNOW_FAKE_TICKS=" + ticks, "NSNOW_FAKE_NUMER=" + numer,
		    "NSNOW_FAKE_DENOM=" + denom, "NSNOW_FAKE_STATUS=" + status});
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

TEST(conversion, prints_floor_of_ticks_times_ratio)
{
	struct {
		const char *ticks, *numer, *denom, *out;
	} cases[] = {
		{"0", "1", "1", "0\n"},
		{"0", "125", "3", "0\n"},
		{"123456789", "1", "1", "123456789\n"},
		{"18446744073709551615", "1", "1", "18446744073709551615\n"},
		// multiplying first keeps the fraction: dividing first gives 250 and 0
		{"7", "125", "3", "291\n"},
		{"2", "125", "3", "83\n"},
		// products past 64 bits are kept whole, not wrapped
		{"4611686018427387904", "125", "3", "192153584101141162666\n"},
		{"9223372036854775808", "3", "4", "6917529027641081856\n"},
		{"18446744073709551615", "3", "3", "18446744073709551615\n"},
		{"18446744073709551615", "1", "4294967295", "4294967297\n"},
		// the first value past 64 bits, and the largest there is
		{"9223372036854775808", "2", "1", "18446744073709551616\n"},
		{"18446744073709551615", "4294967295", "1", "79228162495817593515539431425\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(std::string(c.ticks) + " * " + c.numer + " / " + c.denom);
		expect_outcome(run_fake(c.ticks, c.numer, c.denom), c.out, "", 0);
	}
}

TEST(conversion, matches_wide_arithmetic_on_random_values)
{
	std::mt19937_64 random(20261213);
	for (int i = 0; i < 200; i++) {
		// Random widths reach small, mid-sized and near-maximum operands alike.
		uint64_t ticks = random() >> (random() % 64);
		auto numer = static_cast<uint32_t>(random() >> (32 + random() % 32));
		auto denom = static_cast<uint32_t>(random() >> (32 + random() % 32));
		if (denom == 0)
			denom = 1;
		std::string expected = decimal_of(static_cast<u128>(ticks) * numer / denom) + "\n";
		SCOPED_TRACE(std::to_string(ticks) + " * " + std::to_string(numer) + " / " +
			     std::to_string(denom));
		expect_outcome(run_fake(std::to_string(ticks), std::to_string(numer),
					std::to_string(denom)),
			       expected, "", 0);
	}
}

TEST(conversion, unusable_timebase_prints_no_number)
{
	struct {
		const char *numer, *denom, *status, *err;
	} cases[] = {
		{"1", "0", "0", "nsnow: timebase: zero denominator\n"},
		{"125", "3", "5", "nsnow: timebase: query failed with status 5\n"},
		{"1", "0", "1", "nsnow: timebase: query failed with status 1\n"},
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(std::string(c.numer) + "/" + c.denom + " status " + c.status);
		expect_outcome(run_fake("7", c.numer, c.denom, c.status), "", c.err, 1);
	}
}

TEST(conversion, arguments_change_nothing)
{
	for (const auto &args : odd_arguments) {
		SCOPED_TRACE(args[0]);
		expect_outcome(run_fake("7", "125", "3", "0", args), "291\n", "", 0);
	}
}

struct write_failure {
	const char *name;
	sink where;
	std::vector<std::string> errs; // the C libraries word some errors differently
	int status;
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
	EXPECT_EQ(got.out, "");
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
		// Line-buffered: the write fails inside printf, and the flush after
		// it has nothing left to write; only the stream's error flag knows.
		write_failure{"hung_up_terminal", sink::hung_up_terminal,
			      {"nsnow: write error: Input/output error\n", "nsnow: write error: I/O error\n"}, 1}),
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

TEST(real_clock, successive_runs_never_go_backwards)
{
	uint64_t previous = 0;
	for (int i = 0; i < 50; i++) {
		outcome got = run(nsnow_path(), {});
		ASSERT_TRUE(is_number_line(got.out)) << got.out;
		uint64_t reading = std::stoull(got.out);
		EXPECT_GE(reading, previous);
		previous = reading;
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

// Generated argument vectors of four kinds: random bytes, option-like words,
// one very long argument, and very many arguments, the last two kept within
// what this system lets a child be given.
std::vector<std::string> generated_arguments(std::mt19937_64 &random)
{
	static const char *const words[] = {"-", "--", "-h", "--help", "-n", "--version", "-0",
					    "--format=%s%n", "-99999999999999999999", "-v=", "+%N"};
	auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
	std::vector<std::string> args;
	switch (below(4)) {
	case 0:
		for (size_t n = below(8); n > 0; n--) {
			std::string arg(1 + below(64), ' ');
			for (char &c : arg)
				c = static_cast<char>(1 + below(255)); // any byte but NUL
			args.push_back(arg);
		}
		break;
	case 1:
		for (size_t n = 1 + below(6); n > 0; n--)
			args.push_back(std::string(words[below(std::size(words))]) +
				       (below(2) != 0 ? std::to_string(random()) : ""));
		break;
	case 2:
		args.emplace_back(std::min(1 + below(100000), argument_budget()),
				  static_cast<char>('a' + below(26)));
		break;
	default:
		args.assign(std::min(1000 + below(19000), argument_budget() / (sizeof(char *) + 3)),
			    "-x");
		break;
	}
	return args;
}

TEST(real_clock, generated_arguments_change_nothing)
{
	std::mt19937_64 random(1213);
	for (int i = 0; i < 500; i++) {
		std::vector<std::string> args = generated_arguments(random);
		outcome got = run(nsnow_path(), args);
		ASSERT_TRUE(is_number_line(got.out) && got.err.empty() && got.status == 0)
			<< "run " << i << " with " << args.size() << " arguments: stdout "
			<< testing::PrintToString(got.out) << ", stderr " << testing::PrintToString(got.err)
			<< ", status " << got.status;
	}
}

} // namespace
