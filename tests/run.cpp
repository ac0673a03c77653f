#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

static void check(int result, const char *what)
{
	if (result != 0)
		throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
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
			throw std::runtime_error(std::string("read: ") + std::strerror(errno));
		text.append(buffer, static_cast<size_t>(n));
	}
	close(fd);
	return text;
}

outcome run(const std::string &program, const std::vector<std::string> &args,
	    const std::vector<std::string> &env, sink where)
{
	// Close-on-exec everywhere: the child keeps only what is dup'ed onto 1 and 2.
	int out[2], err[2];
	if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
		throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));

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

	std::vector<char *> argv{const_cast<char *>(program.c_str())};
	for (const std::string &arg : args)
		argv.push_back(const_cast<char *>(arg.c_str()));
	argv.push_back(nullptr);
	std::vector<char *> envp;
	for (const std::string &var : env)
		envp.push_back(const_cast<char *>(var.c_str()));
	envp.push_back(nullptr);

	struct sigaction ignore {}, saved {};
	ignore.sa_handler = SIG_IGN;
	if (where == sink::broken_pipe_ignored)
		sigaction(SIGPIPE, &ignore, &saved);
	pid_t pid;
	int spawned = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
	if (where == sink::broken_pipe_ignored)
		sigaction(SIGPIPE, &saved, nullptr);
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attr);
	close(out[1]);
	close(err[1]);
	check(spawned, program.c_str());

	outcome result;
	if (out[0] >= 0)
		result.out = drain(out[0]);
	result.err = drain(err[0]);
	int status;
	while (waitpid(pid, &status, 0) < 0)
		if (errno != EINTR)
			throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
	result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	return result;
}

std::string nsnow_path()
{
	const char *chosen = std::getenv("NSNOW_BINARY");
	return chosen != nullptr && *chosen != '\0' ? chosen : NSNOW_PATH;
}

std::string nsnow_fake_path()
{
	return NSNOW_FAKE_PATH;
}
