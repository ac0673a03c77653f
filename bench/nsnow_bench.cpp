// Measures what a script pays for each nsnow: the whole run, from spawn to
// exit, and the bias from spawn to the clock reading, beside the least any
// program costs (the exec floor), the least a clock command costs (the
// limit) and the least a C library program that prints with printf's family
// costs (the printf floor). Each round runs every candidate once, in an order shuffled afresh,
// so that neither drift on the machine nor what ran just before favours one.
//
// usage: nsnow-bench [rounds [seed]]
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct sample {
	double whole_run, to_reading, page_faults;
};

struct candidate {
	const char *name;
	std::vector<const char *> argv;
	bool prints_reading;
	clockid_t reading_clock; // the clock its reading is compared with
	std::vector<double> whole_run, to_reading, page_faults;

	void record(const sample &s)
	{
		whole_run.push_back(s.whole_run);
		page_faults.push_back(s.page_faults);
		if (prints_reading)
			to_reading.push_back(s.to_reading);
	}
};

// Every candidate runs in the same small environment; date's output then
// depends neither on the caller's locale nor on a time zone file.
char env_locale[] = "LC_ALL=C", env_zone[] = "TZ=UTC";
char *const environment[] = {env_locale, env_zone, nullptr};

[[noreturn]] void fail(const char *what, int error)
{
	fprintf(stderr, "nsnow-bench: %s: %s\n", what, strerror(error));
	exit(1);
}

uint64_t now(clockid_t clock)
{
	timespec t{};
	clock_gettime(clock, &t);
	return static_cast<uint64_t>(t.tv_sec) * 1000000000U + static_cast<uint64_t>(t.tv_nsec);
}

// The program the caller's PATH gives for name, found once, as the shell's
// `command -v` would.
std::string find_in_path(const char *name)
{
	const char *path = getenv("PATH");
	std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
	for (size_t start = 0; start <= dirs.size();) {
		size_t end = dirs.find(':', start);
		if (end == std::string::npos)
			end = dirs.size();
		std::string dir = dirs.substr(start, end - start);
		std::string file = (dir.empty() ? std::string(".") : dir) + "/" + name;
		if (access(file.c_str(), X_OK) == 0)
			return file;
		start = end + 1;
	}
	fail(name, ENOENT);
}

sample run_once(const candidate &c)
{
	int out[2];
	if (pipe2(out, O_CLOEXEC) != 0)
		fail("pipe2", errno);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	auto argv = const_cast<char *const *>(c.argv.data());

	uint64_t reference = now(c.reading_clock);
	uint64_t start = now(CLOCK_MONOTONIC_RAW);
	pid_t pid;
	int error = posix_spawn(&pid, c.argv[0], &actions, nullptr, argv, environment);
	if (error != 0)
		fail(c.argv[0], error);
	int status;
	rusage usage{};
	if (wait4(pid, &status, 0, &usage) < 0)
		fail("wait4", errno);
	uint64_t end = now(CLOCK_MONOTONIC_RAW);

	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	char text[64] = {};
	ssize_t n = read(out[0], text, sizeof text - 1);
	close(out[0]);
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n < 0) {
		fprintf(stderr, "nsnow-bench: %s did not run cleanly\n", c.name);
		exit(1);
	}

	uint64_t reading = strtoull(text, nullptr, 10);
	return {static_cast<double>(end - start),
		static_cast<double>(static_cast<int64_t>(reading - reference)),
		static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

double median(std::vector<double> v)
{
	if (v.empty())
		return 0;
	std::sort(v.begin(), v.end());
	size_t mid = v.size() / 2;
	return v.size() % 2 != 0 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 3000;
	uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : std::random_device()();
	if (rounds < 1 || argc > 3) {
		fputs("usage: nsnow-bench [rounds [seed]]\n", stderr);
		return 1;
	}

	std::string date = find_in_path("date");
	std::vector<candidate> candidates = {
		{"exec floor", {EXEC_FLOOR_PATH, nullptr}, false, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"clock limit", {CLOCK_LIMIT_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"printf floor", {PRINTF_FLOOR_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"nsnow (release)", {NSNOW_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"nsnow (dynamic glibc)", {NSNOW_DYNAMIC_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"date +%s%N", {date.c_str(), "+%s%N", nullptr}, true, CLOCK_REALTIME, {}, {}, {}},
	};
	const size_t floor = 0, limit = 1, printf_floor = 2, date_index = candidates.size() - 1;

	std::mt19937_64 random(seed);
	std::vector<size_t> order(candidates.size());
	for (size_t i = 0; i < order.size(); i++)
		order[i] = i;
	// A few untimed rounds bring every program into the page cache.
	for (int round = -20; round < rounds; round++) {
		std::shuffle(order.begin(), order.end(), random);
		for (size_t i : order) {
			sample s = run_once(candidates[i]);
			if (round >= 0)
				candidates[i].record(s);
		}
	}

	double floor_run = median(candidates[floor].whole_run);
	double limit_run = median(candidates[limit].whole_run);
	double printf_run = median(candidates[printf_floor].whole_run);
	double limit_reading = median(candidates[limit].to_reading);
	double date_run = median(candidates[date_index].whole_run);
	printf("%d rounds, each in a shuffled order (seed %llu); medians\n\n", rounds,
	       static_cast<unsigned long long>(seed));
	printf("| %-21s | whole run | × floor | × limit | × printf | × date | spawn to reading | × limit "
	       "| page faults* |\n",
	       "candidate");
	printf("|%s|----------:|--------:|--------:|---------:|-------:|-----------------:|--------:"
	       "|-------------:|\n",
	       std::string(23, '-').c_str());
	bool below_floor = false;
	for (const candidate &c : candidates) {
		double run = median(c.whole_run);
		below_floor = below_floor || run < floor_run;
		printf("| %-21s | %6.0f µs | %7.2f | %7.2f | %8.3f | %6.2f |", c.name, run / 1000,
		       run / floor_run, run / limit_run, run / printf_run, run / date_run);
		if (c.prints_reading) {
			double reading = median(c.to_reading);
			printf(" %13.0f µs | %7.2f |", reading / 1000, reading / limit_reading);
		} else {
			printf(" %16s | %7s |", "", "");
		}
		printf(" %12.0f |\n", median(c.page_faults));
	}
	printf("\n* as the kernel counts them for the child, from spawn to exit\n"
	       "date is %s, run with LC_ALL=C TZ=UTC like every candidate; its reading\n"
	       "is compared with CLOCK_REALTIME, the others' with CLOCK_MONOTONIC_RAW.\n",
	       date.c_str());
	if (below_floor)
		puts("\nwarning: a candidate's median is below the exec floor's: the machine was too\n"
		     "noisy for this run's figures to be trusted");
	return 0;
}
