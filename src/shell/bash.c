/* nsnow as a bash loadable builtin: the same reading as the command, without
 * the fork that $(nsnow) costs. `nsnow -v NAME` assigns it, as printf -v
 * does; anything else prints it, as the command does. Loading it also makes
 * $NSNOW, a fresh reading at each expansion, as $EPOCHREALTIME is. */
#include <stdlib.h>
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

/* $NSNOW's getter: its value is a reading, allocated as bash allocates
 * values, or none, so that set -u and ${NSNOW:?} stop a script that has no
 * reading. */
static SHELL_VAR *nsnow_value(SHELL_VAR *self)
{
	struct wide nanoseconds;
	char digits[decimal_size];

	FREE(value_cell(self));
	var_setvalue(self, read_nanoseconds(&nanoseconds) == 0 ?
				   savestring(decimal(nanoseconds, digits)) : NULL);
	return self;
}

/* An assignment to $NSNOW is ignored, as one to $EPOCHREALTIME is. The
 * signatures here are bash's. */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
static SHELL_VAR *nsnow_assign(SHELL_VAR *self, char *value, arrayind_t index, char *key)
{
	(void)value;
	(void)index;
	(void)key;
	return self;
}

/* The NSNOW of one scope's table, if it has one. */
static SHELL_VAR *nsnow_in(HASH_TABLE *table)
{
	BUCKET_CONTENTS *entry = table != NULL ? hash_search("NSNOW", table, 0) : NULL;

	return entry != NULL ? (SHELL_VAR *)entry->data : NULL;
}

/* A release such as "5.2" as 502. */
static long release_number(const char *version)
{
	char *end;
	long major = strtol(version, &end, 10);

	return major * 100 + (*end == '.' ? strtol(end + 1, NULL, 10) : 0);
}

/* bash loads a builtin without asking which bash it was built for, and its
 * internals may change from one release to the next: refuse a release the
 * builtin has not been proven in. $NSNOW is global, though a function may
 * load the builtin, and a NSNOW that is there already is the script's own. */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
int nsnow_builtin_load(char *name)
{
	long release = release_number(dist_version);
	SHELL_VAR *variable;

	(void)name;
	if (release < NSNOW_BASH_OLDEST || release > NSNOW_BASH_NEWEST) {
		builtin_error("built for bash %d.%d to %d.%d, not this bash %s.%d",
			      NSNOW_BASH_OLDEST / 100, NSNOW_BASH_OLDEST % 100, NSNOW_BASH_NEWEST / 100,
			      NSNOW_BASH_NEWEST % 100, dist_version, patch_level);
		return 0;
	}
	if (nsnow_in(global_variables->table) != NULL) {
		builtin_warning("NSNOW is already set: kept as it is, without readings");
		return 1;
	}
	variable = bind_global_variable("NSNOW", NULL, 0);
	if (variable != NULL) {
		variable->dynamic_value = nsnow_value;
		variable->assign_func = nsnow_assign;
	}
	return 1;
}

/* Unsets the global NSNOW as bash's unset does; by hand, as bash 5.1 has no
 * call that unsets a global by name. */
static void unset_global_nsnow(void)
{
	BUCKET_CONTENTS *entry = hash_remove("NSNOW", global_variables->table, 0);
	SHELL_VAR *variable = (SHELL_VAR *)entry->data;

	if (exported_p(variable))
		array_needs_making = 1;
	dispose_variable(variable);
	free(entry->key);
	free(entry);
}

/* enable -d: once this object is gone, nothing may call into it. A local
 * made with local -I has the getter too, and keeps its last reading. */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
void nsnow_builtin_unload(char *name)
{
	SHELL_VAR *global = nsnow_in(global_variables->table);
	int ours = global != NULL && global->dynamic_value == nsnow_value;
	VAR_CONTEXT *scope;

	(void)name;
	for (scope = shell_variables; scope != NULL; scope = scope->down) {
		SHELL_VAR *variable = nsnow_in(scope->table);

		if (variable != NULL && variable->dynamic_value == nsnow_value) {
			variable->dynamic_value = NULL;
			variable->assign_func = NULL;
		}
	}
	if (ours)
		unset_global_nsnow();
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
	"Loading the builtin also sets NSNOW, whose every expansion is a fresh",
	"reading; assignments to it are ignored.",
	"",
	"Exit Status:",
	"Returns success unless the clock cannot be read, the output cannot be",
	"written, or VAR cannot be assigned.",
	NULL,
};

struct builtin nsnow_struct = {
	"nsnow", nsnow_builtin, BUILTIN_ENABLED, nsnow_doc, "nsnow [-v var]", 0,
};
