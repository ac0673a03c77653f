// The tests' view of Windows.
#include "run.h"

#include <cstdio>
#include <stdexcept>
#include <windows.h>

static void fail(const char *what)
{
	throw std::runtime_error(std::string(what) + ": error " + std::to_string(GetLastError()));
}

// A pipe whose child end alone is inherited.
static void open_pipe(HANDLE &parent_end, HANDLE &child_end, bool child_writes)
{
	SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
	HANDLE read_end, write_end;
	if (CreatePipe(&read_end, &write_end, &inherit, 0) == 0)
		fail("CreatePipe");
	parent_end = child_writes ? read_end : write_end;
	child_end = child_writes ? write_end : read_end;
	if (SetHandleInformation(parent_end, HANDLE_FLAG_INHERIT, 0) == 0)
		fail("SetHandleInformation");
}

static std::string drain(HANDLE pipe)
{
	std::string text;
	char buffer[4096];
	DWORD n;

	// ReadFile fails with ERROR_BROKEN_PIPE once the child's end is closed.
	while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0)
		text.append(buffer, n);
	CloseHandle(pipe);
	return text;
}

// Quoted so that the C runtime's parser gives the child back the argument
// as it was: backslashes count only before a quote.
static std::string quoted(const std::string &arg)
{
	if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
		return arg;
	std::string text = "\"";
	size_t backslashes = 0;
	for (char c : arg) {
		if (c == '\\') {
			backslashes++;
			continue;
		}
		text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
		text.push_back(c);
		backslashes = 0;
	}
	text.append(2 * backslashes, '\\');
	return text + "\"";
}

outcome run(const std::string &program, const std::vector<std::string> &args,
	    const std::vector<std::string> &env, sink where)
{
	HANDLE out_read = nullptr, out_write = nullptr, err_read, err_write;
	open_pipe(err_read, err_write, true);

	STARTUPINFOA startup{};
	startup.cb = sizeof startup;
	startup.dwFlags = STARTF_USESTDHANDLES;
	startup.hStdError = err_write;
	switch (where) {
	case sink::pipe:
		open_pipe(out_read, out_write, true);
		startup.hStdOutput = out_write;
		break;
	case sink::closed:
		startup.hStdOutput = INVALID_HANDLE_VALUE;
		break;
	case sink::broken_pipe_ignored:
		open_pipe(out_read, out_write, true);
		CloseHandle(out_read);
		out_read = nullptr;
		startup.hStdOutput = out_write;
		break;
	default:
		throw std::logic_error(sink_unavailable(where));
	}

	std::string command_line = quoted(program);
	for (const std::string &arg : args)
		command_line += " " + quoted(arg);
	std::string environment;
	for (const std::string &var : env)
		environment += var + '\0';
	environment += '\0';
	if (env.empty())
		environment += '\0';

	PROCESS_INFORMATION process;
	BOOL created;
	// Wine now and then fails a start with ERROR_INTERNAL_ERROR while its
	// own service processes are still starting beside the first program of
	// a run; the same start succeeds a moment later. Windows does not fail
	// so, and any other error is the test's to see.
	for (int attempt = 1;; attempt++) {
		created = CreateProcessA(program.c_str(), &command_line[0], nullptr, nullptr, TRUE,
					 0, &environment[0], nullptr, &startup, &process);
		if (created != 0 || GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5)
			break;
		std::fprintf(stderr,
			     "run: %s failed to start (error %ld, a command line of %lu characters), "
			     "attempt %d; trying again\n",
			     program.c_str(), ERROR_INTERNAL_ERROR,
			     static_cast<unsigned long>(command_line.size()), attempt);
		Sleep(100 * attempt);
	}
	if (out_write != nullptr)
		CloseHandle(out_write);
	CloseHandle(err_write);
	if (created == 0)
		fail(program.c_str());
	CloseHandle(process.hThread);

	outcome result;
	if (out_read != nullptr)
		result.out = drain(out_read);
	result.err = drain(err_read);
	DWORD status;
	if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
	    GetExitCodeProcess(process.hProcess, &status) == 0)
		fail("GetExitCodeProcess");
	CloseHandle(process.hProcess);
	result.status = static_cast<int>(status);
	return result;
}

const char *sink_unavailable(sink where)
{
	switch (where) {
	case sink::dev_full:
		return "Windows has no /dev/full";
	case sink::broken_pipe:
		return "Windows has no SIGPIPE: a pipe without a reader is an error to the writer";
	case sink::hung_up_terminal:
		return "Windows has no terminals that hang up";
	case sink::file_size_limit:
		return "Windows has no limit on the size of a process's files";
	default:
		return nullptr;
	}
}

// The performance counter in nanoseconds, floor(count * 10^9 / frequency),
// which is what nsnow prints however it reduces the ratio.
std::uint64_t reference_clock_ns()
{
	LARGE_INTEGER count, frequency;
	if (QueryPerformanceCounter(&count) == 0 || QueryPerformanceFrequency(&frequency) == 0)
		fail("QueryPerformanceCounter");
	__extension__ typedef unsigned __int128 u128;
	return static_cast<std::uint64_t>(static_cast<u128>(count.QuadPart) * 1000000000U /
					  static_cast<u128>(frequency.QuadPart));
}
