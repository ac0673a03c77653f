// Runs a built executable and collects what it printed and how it ended.
#ifndef NSNOW_TESTS_RUN_H
#define NSNOW_TESTS_RUN_H

#include <string>
#include <vector>

// Where the child's standard output goes.
enum class sink {
	pipe,                // read back into outcome::out
	dev_full,            // every write fails with ENOSPC
	closed,              // descriptor 1 is not open
	broken_pipe,         // a pipe with no reader, SIGPIPE at its default
	broken_pipe_ignored, // the same with SIGPIPE ignored, so write gets EPIPE
};

struct outcome {
	std::string out;
	std::string err;
	int status; // the exit status, or 128 + the signal that ended it
};

outcome run(const std::string &program, const std::vector<std::string> &args,
	    const std::vector<std::string> &env = {}, sink where = sink::pipe);

// The executables under test. NSNOW_BINARY names another nsnow to test,
// such as a release build.
std::string nsnow_path();
std::string nsnow_fake_path();

#endif
