// Windows' C runtime writes in text mode, where "\n" becomes "\r\n", and a
// CR at the end of the line breaks shell arithmetic. nsnow's output is the
// same bytes on every system, so its streams are binary from before main.
// A stream without a handle stays as it is: its writes fail, and main says so.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

[[maybe_unused]] static const int stdout_mode = _setmode(_fileno(stdout), _O_BINARY);
[[maybe_unused]] static const int stderr_mode = _setmode(_fileno(stderr), _O_BINARY);
