/* nsnow as a bash loadable builtin: the same reading as the command, without
 * the fork that $(nsnow) costs. `nsnow -v NAME` assigns it, as printf -v
 * does; anything else prints it, as the command does. */
#include <string.h>

#include "builtins.h"
#include "shell.h"
#include "common.h"
#include "version.h"

#include "nanoseconds.h"

static int nsnow_builtin(WORD_LIST *list)
{
	struct wide nanoseconds;
	char digits[decimal_size];
	char *name = NULL;
	SHELL_VAR *variable;

	if (list != NULL && strcmp(list->word->word, "-v") == 0 && list->next != NULL) {
		name = list->next->word->word;
		if (!legal_identifier(name) && !valid_array_reference(name, 0)) {
			sh_invalidid(name);
			return EX_USAGE;
		}
	}
	if (read_nanoseconds(&nanoseconds) != 0)
		return EXECUTION_FAILURE;
	if (name == NULL)
		return print_line(nanoseconds) != 0 ? EXECUTION_FAILURE : EXECUTION_SUCCESS;
	/* bash has said why, if it could not assign. */
	variable = builtin_bind_variable(name, (char *)decimal(nanoseconds, digits), 0);
	if (variable == NULL || readonly_p(variable) || noassign_p(variable))
		return EXECUTION_FAILURE;
	return EXECUTION_SUCCESS;
}

/* bash loads a builtin without asking which bash it was built for, and its
 * internals change from one release to the next: refuse any other. */
int nsnow_builtin_load(char *name)
{
	(void)name;
	if (strcmp(dist_version, DISTVERSION) != 0 || patch_level != NSNOW_BASH_PATCHLEVEL) {
		builtin_error("built for bash %s.%d, not this bash %s.%d", DISTVERSION,
			      NSNOW_BASH_PATCHLEVEL, dist_version, patch_level);
		return 0;
	}
	return 1;
}

static char *nsnow_doc[] = {
	"Print the monotonic clock in nanoseconds.",
	"",
	"Prints the reading that the nsnow command prints, as one line, without",
	"starting a process.",
	"",
	"Options:",
	"  -v var\tassign the reading to the shell variable VAR rather than",
	"\t\tprinting it",
	"",
	"Any other argument is ignored, as the command ignores it.",
	"",
	"Exit Status:",
	"Returns success unless the clock cannot be read, the output cannot be",
	"written, or VAR cannot be assigned.",
	NULL,
};

struct builtin nsnow_struct = {
	"nsnow", nsnow_builtin, BUILTIN_ENABLED, nsnow_doc, "nsnow [-v var]", 0,
};
