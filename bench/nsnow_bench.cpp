// Measures what a script pays for each nsnow: the whole run, from spawn to
// exit, and the bias from spawn to the clock reading. The candidates run
// interleaved, round after round, so drift on the machine hits all alike.
//
// usage: nsnow-bench [rounds]
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char **environ;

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

[[noreturn]] void fail(const char *what, int error)
{
	fprintf(stderr, "nsnow-bench: %s: %s\n", what, strerror(error));
	exit(1);
}

uint64_t now(clockid_t clock)
{
	timespec t{};
	clock_gettime(clock, &t);
	return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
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
	int error = posix_spawnp(&pid, c.argv[0], &actions, nullptr, argv, environ);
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
	if (rounds < 1) {
		fputs("usage: nsnow-bench [rounds]\n", stderr);
		return 1;
	}

	std::vector<candidate> candidates = {
		{"exec floor", {EXEC_FLOOR_PATH, nullptr}, false, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"nsnow (release)", {NSNOW_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"nsnow (dynamic glibc)", {NSNOW_DYNAMIC_PATH, nullptr}, true, CLOCK_MONOTONIC_RAW, {}, {}, {}},
		{"date +%s%N", {"date", "+%s%N", nullptr}, true, CLOCK_REALTIME, {}, {}, {}},
	};
	const size_t floor = 0, date = candidates.size() - 1;

	// A few untimed rounds bring every program into the page cache.
	for (int round = -20; round < rounds; round++)
		for (size_t i = 0; i < candidates.size(); i++) {
			// Each round starts with a different candidate.
			candidate &c = candidates[(i + static_cast<size_t>(round + 20)) % candidates.size()];
			sample s = run_once(c);
			if (round >= 0)
				c.record(s);
		}

	double floor_run = median(candidates[floor].whole_run);
	double date_run = median(candidates[date].whole_run);
	double date_reading = median(candidates[date].to_reading);
	printf("%d interleaved rounds; medians\n\n", rounds);
	printf("| %-21s | whole run | × floor | × date | spawn to reading | × date | page faults* |\n",
	       "candidate");
	printf("|%s|----------:|--------:|-------:|-----------------:|-------:|-------------:|\n",
	       std::string(23, '-').c_str());
	for (const candidate &c : candidates) {
		double run = median(c.whole_run);
		printf("| %-21s | %6.0f µs | %7.2f | %6.2f |", c.name, run / 1000, run / floor_run,
		       run / date_run);
		if (c.prints_reading) {
			double reading = median(c.to_reading);
			printf(" %13.0f µs | %6.2f |", reading / 1000, reading / date_reading);
		} else {
			printf(" %16s | %6s |", "", "");
		}
		printf(" %12.0f |\n", median(c.page_faults));
	}
	puts("\n* as the kernel counts them for the child, from spawn to exit");
	return 0;
}
