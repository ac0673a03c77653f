/* nsnow as a bash loadable builtin: the same reading as the command, without
 * the fork that $(nsnow) costs. `nsnow -v NAME` assigns it, as printf -v
 * does; anything else prints it, as the command does. Loading it also makes
 * $NSNOW, a fresh reading at each expansion, as $EPOCHREALTIME is. */
#include <stdlib.h>
#include <string.h>

#include "builtins.h"
#include "shell.h"
#include "builtext.h"
#include "common.h"
#include "version.h"

#include "nanoseconds.h"

/* Whether $NSNOW's last reading failed, and said why: bash looks a name up
 * more than once for one expansion, so the failures after the first say
 * nothing until a reading, or a load, succeeds. */
static int failing;

static int nsnow_builtin(WORD_LIST *list)
{
	struct wide nanoseconds;

	if (read_nanoseconds(&nanoseconds) != 0)
		return EXECUTION_FAILURE;
	failing = 0;
	if (list != NULL && strcmp(list->word->word, "-v") == 0 && list->next != NULL) {
		/* printf -v NAME %s READING: bash's own rule for NAME, in
		 * whichever bash this is, under assoc_expand_once too, and its
		 * messages and status. bash has marked NAME's word as it marks
		 * printf's, as both builtins take array references. */
		char digits[decimal_size];
		char conversion[] = "%s"; /* which printf writes into as it reads */
		WORD_DESC format = {conversion, 0};
		WORD_DESC reading = {(char *)decimal(nanoseconds, digits), 0};
		WORD_LIST reading_word = {NULL, &reading};
		WORD_LIST format_word = {&reading_word, &format};
		WORD_LIST name_word = {&format_word, list->next->word};
		WORD_LIST arguments = {&name_word, list->word};

		return printf_builtin(&arguments);
	}
	return print_line(nanoseconds) != 0 ? EXECUTION_FAILURE : EXECUTION_SUCCESS;
}

/* $NSNOW's getter, which bash calls at every lookup: a reading, allocated
 * as bash allocates values. The load hook has read the clock once, and no
 * supported system fails to read it after that; should one all the same, the
 * value is empty, as bash's own EPOCHREALTIME goes on where its clock
 * fails. */
static SHELL_VAR *nsnow_value(SHELL_VAR *self)
{
	struct wide nanoseconds;
	struct failure failure;
	char digits[decimal_size];
	const char *value;

	/* declare -a or -A on a local -I copy leaves the array this getter,
	 * as it leaves bash's own specials theirs, which crash there; bash
	 * takes the getter from any other variable that it makes an array,
	 * and so does this. */
	if (array_p(self) || assoc_p(self)) {
		self->dynamic_value = NULL;
		self->assign_func = NULL;
		return self;
	}
	value = reading_failed(&nanoseconds, &failure) == 0 ? decimal(nanoseconds, digits) : "";
	if (*value == '\0' && failing == 0)
		report_failure(&failure);
	failing = *value == '\0';
	FREE(value_cell(self));
	var_setvalue(self, savestring(value));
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

/* Gives every NSNOW that reads through a copy of the builtin, in every
 * scope, local -I copies among them, this getter and setter: this copy's,
 * which reads from now on, or none, and each keeps its last reading as an
 * ordinary variable. Only a loadable makes a dynamic NSNOW. */
static void rebind(sh_var_value_func_t *getter, sh_var_assign_func_t *setter)
{
	VAR_CONTEXT *scope;

	for (scope = shell_variables; scope != NULL; scope = scope->down) {
		SHELL_VAR *variable = nsnow_in(scope->table);

		if (variable != NULL && variable->dynamic_value != NULL) {
			variable->dynamic_value = getter;
			variable->assign_func = setter;
		}
	}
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
 * builtin has not been proven in. The clock is proven here too, once: a
 * clock that cannot be read keeps the builtin from loading, and a script
 * falls back to the command, which says why. $NSNOW is global, though a
 * function may load the builtin, and a NSNOW that no copy of the builtin
 * made is the script's own.
 *
 * What of bash's internals the builtin relies on, each with the rows of
 * tests/shell/shell_test.sh that fail if it changes; re-check them when the
 * newest bash in packaging/shells moves:
 * - struct builtin, the NAME_builtin_load and NAME_builtin_unload hooks, and
 *   dist_version and patch_level: "help", "unloads", "refuses another bash",
 *   "a clock that cannot be read at load";
 * - printf_builtin, which -v hands its name, and ARRAYREF_BUILTIN, which has
 *   bash mark the name as it marks printf's: "-v assigns an array element",
 *   "-v IFS", "readonly name", "invalid name", "-v names, as printf -v";
 * - SHELL_VAR's dynamic_value, called at every lookup, and assign_func, at
 *   every assignment: "$NSNOW is a reading", "$NSNOW after an assignment";
 * - the scopes, from shell_variables down to global_variables, each a
 *   HASH_TABLE, and local -I, which copies the getter: "local -I NSNOW,
 *   unloaded", "loaded again, from another file";
 * - a global unset by hand, as unset_global_nsnow does: "unloads", "unloaded
 *   while read-only";
 * - unset of a local -I copy, which keeps the getter and marks the copy
 *   invisible, and bash 5.2 on, which reads the value back after
 *   ${NSNOW:=word} assigns: "an unset local -I NSNOW, as EPOCHREALTIME";
 * - a variable from the environment marked imported, with its text for a
 *   child kept until it changes, and att_regenerate, which has bash read an
 *   exported one as it makes the environment: "a NSNOW from the
 *   environment", "a NSNOW from the environment, to a child first", "a
 *   child's NSNOW, as EPOCHREALTIME";
 * - declare -a on a local -I copy, which leaves it the getter (bash's own
 *   specials crash there): "declare -a on a local -I NSNOW". */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
int nsnow_builtin_load(char *name)
{
	long release = release_number(dist_version);
	struct wide nanoseconds;
	SHELL_VAR *variable;

	(void)name;
	if (release < NSNOW_BASH_OLDEST || release > NSNOW_BASH_NEWEST) {
		builtin_error("built for bash %d.%d to %d.%d, not this bash %s.%d",
			      NSNOW_BASH_OLDEST / 100, NSNOW_BASH_OLDEST % 100, NSNOW_BASH_NEWEST / 100,
			      NSNOW_BASH_NEWEST % 100, dist_version, patch_level);
		return 0;
	}
	if (read_nanoseconds(&nanoseconds) != 0)
		return 0;
	failing = 0;
	variable = nsnow_in(global_variables->table);
	if (variable != NULL && variable->dynamic_value != NULL) {
		/* This copy, loaded again, or another, whose object bash has
		 * just lost track of as this one replaces its builtin. */
		rebind(nsnow_value, nsnow_assign);
		return 1;
	}
	if (variable == NULL) {
		variable = bind_global_variable("NSNOW", NULL, 0);
	} else if (imported_p(variable) && readonly_p(variable) == 0 &&
		   (variable->attributes & (att_array | att_assoc | att_nameref)) == 0) {
		/* One from the environment is taken over, as bash takes over
		 * its own specials there; the export stays, with a reading. */
		INVALIDATE_EXPORTSTR(variable);
		array_needs_making = 1;
	} else {
		builtin_warning("NSNOW is already declared: kept as it is, without readings");
		return 1;
	}
	if (variable != NULL) {
		variable->dynamic_value = nsnow_value;
		variable->assign_func = nsnow_assign;
		/* Exported, it is read afresh whenever bash makes the
		 * environment for its children, as EPOCHREALTIME is. */
		VSETATTR(variable, att_regenerate);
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

/* enable -d: readings stop. A local made with local -I has the getter too,
 * and keeps its last reading; so does a read-only NSNOW, which unset would
 * leave in place. */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
void nsnow_builtin_unload(char *name)
{
	SHELL_VAR *global = nsnow_in(global_variables->table);
	int ours = global != NULL && global->dynamic_value != NULL;

	(void)name;
	rebind(NULL, NULL);
	if (ours && readonly_p(global) == 0 && non_unsettable_p(global) == 0)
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
	"Installed as:",
	NSNOW_BASH_BUILTIN_PATH,
	"",
	"Exit Status:",
	"Returns success unless the clock cannot be read, the output cannot be",
	"written, or VAR cannot be assigned.",
	NULL,
};

struct builtin nsnow_struct = {
	"nsnow",		/* builtin name */
	nsnow_builtin,		/* function implementing the builtin */
	BUILTIN_ENABLED | ARRAYREF_BUILTIN, /* initial flags for builtin: -v's NAME
				 * may be an array reference, as printf's */
	nsnow_doc,		/* array of long documentation strings */
	"nsnow [-v var]",	/* usage synopsis; becomes short_doc */
	0,			/* reserved for internal use */
};
