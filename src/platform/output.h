/* How the command writes its line: each system's file beside this one says,
 * chosen by the build. The builtins write through their shell's stdout with
 * print_line, whatever the system. */
#ifndef NSNOW_OUTPUT_H
#define NSNOW_OUTPUT_H

#include "nanoseconds.h"

/* Writes the reading to stdout as one line, the bytes print_line writes.
 * Returns 0, or says why not on stderr and returns 1. */
int print_reading(struct wide nanoseconds);

#endif
