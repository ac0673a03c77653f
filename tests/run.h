// What the tests need of the system they run on: running a built executable
// and collecting what it printed and how it ended, and a clock to check its
// readings against. tests/run_<system>.cpp implements it.
#ifndef NSNOW_TESTS_RUN_H
#define NSNOW_TESTS_RUN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the child's standard output goes.
enum class sink {
	pipe,                // read back into outcome::out
	dev_full,            // every write fails with ENOSPC
	closed,              // descriptor 1 is not open
	broken_pipe,         // a pipe with no reader, SIGPIPE at its default
	broken_pipe_ignored, // the same with SIGPIPE ignored, so write gets EPIPE
	hung_up_terminal,    // a terminal whose other side has closed
	file_size_limit,     // a file that takes file_size_limit_bytes, after which
			     // writes fail with EFBIG (SIGXFSZ ignored); read back
};

// What a file_size_limit sink takes: a partial write of any line nsnow
// prints, and then a failed one.
const std::size_t file_size_limit_bytes = 4;

struct outcome {
	std::string out;
	std::string err;
	int status; // the exit status, or 128 + the signal that ended it
};

outcome run(const std::string &program, const std::vector<std::string> &args,
	    const std::vector<std::string> &env = {}, sink where = sink::pipe);

// Why this system cannot give a child that sink, or nullptr if it can.
const char *sink_unavailable(sink where);

// The clock that nsnow reads on this system, in nanoseconds, read
// independently of nsnow's own clock layer.
std::uint64_t reference_clock_ns();

// The executables under test. NSNOW_BINARY names another nsnow to test,
// such as a release build, and NSNOW_FAKE_BINARY another nsnow-fake, for a
// test program run away from the tree that built it.
std::string nsnow_path();
std::string nsnow_fake_path();

#endif
