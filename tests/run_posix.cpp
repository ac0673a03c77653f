// The tests' view of a POSIX system: Linux and macOS.
#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static void check(int result, const char *what)
{
	if (result != 0)
		throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

static void fail(const char *what)
{
	throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Close-on-exec, so that the child keeps only what is dup'ed onto 1 and 2.
static void open_pipe(int ends[2])
{
	if (pipe(ends) != 0)
		fail("pipe");
	for (int i = 0; i < 2; i++)
		if (fcntl(ends[i], F_SETFD, FD_CLOEXEC) != 0)
			fail("fcntl");
}

// The terminal side of a pseudo-terminal whose controlling side is closed
// again at once: every write to it fails with EIO.
static int open_hung_up_terminal()
{
	int controller = posix_openpt(O_RDWR | O_NOCTTY);
	if (controller < 0)
		fail("posix_openpt");
	if (grantpt(controller) != 0 || unlockpt(controller) != 0)
		fail("grantpt");
	const char *name = ptsname(controller);
	if (name == nullptr)
		fail("ptsname");
	int terminal = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
	if (terminal < 0)
		fail(name);
	close(controller);
	return terminal;
}

static std::string drain(int fd)
{
	std::string text;
	char buffer[4096];
	ssize_t n;

	while ((n = read(fd, buffer, sizeof buffer)) != 0) {
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
			fail("read");
		text.append(buffer, static_cast<size_t>(n));
	}
	close(fd);
	return text;
}

// An unnamed file in the working folder (the build's, under ctest), open
// for the child to write and for the test to read back.
static int open_unnamed_file()
{
	char name[] = "nsnow-output-XXXXXX";
	int file = mkstemp(name);
	if (file < 0)
		fail("mkstemp");
	if (unlink(name) != 0 || fcntl(file, F_SETFD, FD_CLOEXEC) != 0)
		fail(name);
	return file;
}

static std::string read_back(int fd)
{
	if (lseek(fd, 0, SEEK_SET) != 0)
		fail("lseek");
	return drain(fd);
}

outcome run(const std::string &program, const std::vector<std::string> &args,
	    const std::vector<std::string> &env, sink where)
{
	int out[2], err[2];
	open_pipe(out);
	open_pipe(err);
	int terminal = -1, file = -1;

	posix_spawn_file_actions_t actions;
	check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
	switch (where) {
	case sink::pipe:
		check(posix_spawn_file_actions_adddup2(&actions, out[1], 1), "adddup2");
		break;
	case sink::dev_full:
		check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0), "addopen");
		break;
	case sink::closed:
		check(posix_spawn_file_actions_addclose(&actions, 1), "addclose");
		break;
	case sink::broken_pipe:
	case sink::broken_pipe_ignored:
		close(out[0]);
		out[0] = -1;
		check(posix_spawn_file_actions_adddup2(&actions, out[1], 1), "adddup2");
		break;
	case sink::hung_up_terminal:
		terminal = open_hung_up_terminal();
		check(posix_spawn_file_actions_adddup2(&actions, terminal, 1), "adddup2");
		break;
	case sink::file_size_limit:
		// What the child writes is read back from the file.
		close(out[0]);
		out[0] = -1;
		file = open_unnamed_file();
		check(posix_spawn_file_actions_adddup2(&actions, file, 1), "adddup2");
		break;
	}
	check(posix_spawn_file_actions_adddup2(&actions, err[1], 2), "adddup2");

	// The child starts from a known SIGPIPE disposition, whatever the test
	// runner's is: ignored dispositions are inherited across exec.
	posix_spawnattr_t attr;
	check(posix_spawnattr_init(&attr), "posix_spawnattr_init");
	sigset_t defaults;
	sigemptyset(&defaults);
	if (where != sink::broken_pipe_ignored)
		sigaddset(&defaults, SIGPIPE);
	check(posix_spawnattr_setsigdefault(&attr, &defaults), "setsigdefault");
	check(posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF), "setflags");

	// An emulator, where the system cannot run the program itself, goes
	// first on the command line.
	std::vector<char *> argv;
	const char *emulator = getenv("NSNOW_EMULATOR");
	if (emulator != nullptr && *emulator != '\0')
		argv.push_back(const_cast<char *>(emulator));
	argv.push_back(const_cast<char *>(program.c_str()));
	for (const std::string &arg : args)
		argv.push_back(const_cast<char *>(arg.c_str()));
	argv.push_back(nullptr);
	std::vector<char *> envp;
	for (const std::string &var : env)
		envp.push_back(const_cast<char *>(var.c_str()));
	// LeakSanitizer's options, where the test preset gives them, reach the
	// child too: its environment is otherwise the test's own choice.
	const char *leak_options = getenv("LSAN_OPTIONS");
	std::string leak_setting;
	if (leak_options != nullptr) {
		leak_setting = std::string("LSAN_OPTIONS=") + leak_options;
		envp.push_back(&leak_setting[0]);
	}
	envp.push_back(nullptr);

	// An ignored signal and a resource limit pass to the child through
	// exec, and posix_spawn sets neither: the parent takes them for the
	// spawn alone.
	int ignored = where == sink::broken_pipe_ignored ? SIGPIPE
		      : where == sink::file_size_limit   ? SIGXFSZ
							 : 0;
	struct sigaction ignore {}, saved {};
	ignore.sa_handler = SIG_IGN;
	if (ignored != 0)
		sigaction(ignored, &ignore, &saved);
	rlimit saved_limit{};
	if (where == sink::file_size_limit) {
		if (getrlimit(RLIMIT_FSIZE, &saved_limit) != 0)
			fail("getrlimit");
		rlimit limit = saved_limit;
		limit.rlim_cur = file_size_limit_bytes;
		if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
			fail("setrlimit");
	}
	pid_t pid;
	int spawned = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
	if (where == sink::file_size_limit && setrlimit(RLIMIT_FSIZE, &saved_limit) != 0)
		fail("setrlimit");
	if (ignored != 0)
		sigaction(ignored, &saved, nullptr);
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attr);
	close(out[1]);
	close(err[1]);
	if (terminal >= 0)
		close(terminal);
	check(spawned, program.c_str());

	outcome result;
	if (out[0] >= 0)
		result.out = drain(out[0]);
	result.err = drain(err[0]);
	int status;
	while (waitpid(pid, &status, 0) < 0)
		if (errno != EINTR)
			fail("waitpid");
	result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	if (file >= 0)
		result.out = read_back(file);
	return result;
}

const char *sink_unavailable(sink where)
{
	if (where == sink::dev_full && access("/dev/full", W_OK) != 0)
		return "this system has no /dev/full";
	return nullptr;
}

// macOS documents CLOCK_UPTIME_RAW as mach_absolute_time in nanoseconds;
// nsnow's Linux layer reads CLOCK_MONOTONIC_RAW.
#ifdef __APPLE__
static const clockid_t nsnow_clock = CLOCK_UPTIME_RAW;
#else
static const clockid_t nsnow_clock = CLOCK_MONOTONIC_RAW;
#endif

std::uint64_t reference_clock_ns()
{
	timespec now{};
	if (clock_gettime(nsnow_clock, &now) != 0)
		fail("clock_gettime");
	return static_cast<std::uint64_t>(now.tv_sec) * 1000000000U +
	       static_cast<std::uint64_t>(now.tv_nsec);
}
