/* nsnow as a bash loadable builtin: the same reading as the command, without
 * the fork that $(nsnow) costs. `nsnow -v NAME` assigns it, as printf -v
 * does; anything else prints it, as the command does. Loading it also makes
 * $NSNOW, a fresh reading at each expansion, as $EPOCHREALTIME is. */
#include <stdlib.h>
#include <string.h>

#include "builtins.h"
#include "bashgetopt.h"
#include "shell.h"
#include "builtext.h"
#include "common.h"
#include "execute_cmd.h"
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
	/* bash has said why, if it could not assign. IFS, LC_ALL and bash's
	 * other special variables take effect only when bash is told, as
	 * printf -v tells it. */
	variable = builtin_bind_variable(name, (char *)decimal(nanoseconds, digits), 0);
	stupidly_hack_special_variables(name);
	if (variable == NULL || readonly_p(variable) || noassign_p(variable))
		return EXECUTION_FAILURE;
	return EXECUTION_SUCCESS;
}

/* The builtins that declare or unset the names they are given. */
static const struct {
	sh_builtin_func_t *function;
	const char *name;
} declaring[] = {
	{local_builtin, "local"},   {declare_builtin, "declare"},   {declare_builtin, "typeset"},
	{export_builtin, "export"}, {readonly_builtin, "readonly"}, {unset_builtin, "unset"},
};

/* Whether bash is looking NSNOW up by name alone, not expanding it: a
 * declaring builtin given NSNOW itself (local NSNOW, unset NSNOW), or a
 * test, which asks only whether it is set. bash calls the getter at every
 * lookup, and these say nothing of a failed reading; arithmetic that such
 * a builtin evaluates (local -i t0=NSNOW, unset 'a[NSNOW]') is an
 * expansion like any other. */
static int looked_up_by_name(void)
{
	const WORD_LIST *operand;
	size_t i;

	/* [[ -v NSNOW ]]: bash names a [[ command as it runs it, and leaves
	 * the name in place after it, but keeps the text of each command
	 * from the moment it starts. */
	if (this_command_name != NULL && strcmp(this_command_name, "[[") == 0 &&
	    the_printed_command_except_trap != NULL &&
	    strncmp(the_printed_command_except_trap, "[[", 2) == 0)
		return 1;
	/* bash leaves this_shell_builtin and loptend in place after a builtin,
	 * whose words it frees, but this_command_name, its first word, only
	 * while it runs. test and [ are given their operands expanded: they
	 * look NSNOW up for -v alone. */
	if (executing_builtin == 0 || this_command_name == NULL)
		return 0;
	if (this_shell_builtin == test_builtin)
		return 1;
	for (i = 0; i < sizeof declaring / sizeof declaring[0]; i++)
		if (this_shell_builtin == declaring[i].function &&
		    strcmp(this_command_name, declaring[i].name) == 0)
			break;
	if (i == sizeof declaring / sizeof declaring[0])
		return 0;
	/* Its operands, after the options that internal_getopt read. */
	for (operand = loptend; operand != NULL; operand = operand->next) {
		const char *word = operand->word->word;

		if (strncmp(word, "NSNOW", 5) == 0 &&
		    (word[5] == '\0' || word[5] == '=' || word[5] == '+' || word[5] == '['))
			return 1;
	}
	return 0;
}

/* A reading, allocated as bash allocates values; with no reading, the empty
 * string, as bash reads the value back after an assignment that the
 * variable ignores (${NSNOW:=word}, bash 5.2 on). bash looks a name up as
 * many as three times for one expansion (${#NSNOW}, ${NSNOW@a}), and
 * nothing marks where one expansion ends: the first failed reading says
 * why, and the failures after it say nothing until a reading succeeds. */
static int take_reading(SHELL_VAR *self)
{
	static int failure_reported;
	struct wide nanoseconds;
	struct failure failure;

	FREE(value_cell(self));
	if (reading_failed(&nanoseconds, &failure) == 0) {
		char digits[decimal_size];

		failure_reported = 0;
		var_setvalue(self, savestring(decimal(nanoseconds, digits)));
		return 0;
	}
	if (failure_reported == 0 && looked_up_by_name() == 0) {
		report_failure(&failure);
		failure_reported = 1;
	}
	var_setvalue(self, savestring(""));
	return 1;
}

static SHELL_VAR *nsnow_unread(SHELL_VAR *self);

/* $NSNOW's getter. With no reading the variable is unset, invisible as an
 * unset local is, so that set -u stops a script at $NSNOW, $((NSNOW)) and
 * ${NSNOW:?} alike; the getter that bash calls then is nsnow_unread, as
 * only that getter may make the variable visible again. An invisible
 * variable here is a local -I copy that the script unset, which stays
 * unset, as bash's own specials do there, and needs no reading. */
static SHELL_VAR *nsnow_value(SHELL_VAR *self)
{
	if ((self->attributes & (att_array | att_assoc | att_invisible)) != 0) {
		/* declare -a or -A on a local -I copy leaves the array this
		 * getter, as it leaves bash's own specials theirs, which crash
		 * there; bash takes the getter from any other variable that it
		 * makes an array, and so does this. */
		if (array_p(self) || assoc_p(self)) {
			self->dynamic_value = NULL;
			self->assign_func = NULL;
			return self;
		}
		FREE(value_cell(self));
		var_setvalue(self, savestring(""));
		return self;
	}
	if (take_reading(self) != 0) {
		VSETATTR(self, att_invisible);
		self->dynamic_value = nsnow_unread;
	}
	return self;
}

/* The getter of a NSNOW that a failed reading left unset: a reading makes
 * it visible again. bash's unset of a local -I copy keeps the getter but
 * leaves no value, which a reading never does: the copy is then the
 * script's unset variable. */
static SHELL_VAR *nsnow_unread(SHELL_VAR *self)
{
	if (array_p(self) || assoc_p(self) || value_cell(self) == NULL) {
		self->dynamic_value = nsnow_value;
		return nsnow_value(self);
	}
	/* An assignment made it visible, as bash makes visible any variable
	 * it assigns; it is unset again while there is no reading. */
	if (take_reading(self) != 0) {
		VSETATTR(self, att_invisible);
		return self;
	}
	VUNSETATTR(self, att_invisible);
	self->dynamic_value = nsnow_value;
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

/* Whether a variable reads through this copy of the builtin. */
static int reads_here(const SHELL_VAR *variable)
{
	return variable->dynamic_value == nsnow_value || variable->dynamic_value == nsnow_unread;
}

/* The NSNOW of one scope's table, if it has one. */
static SHELL_VAR *nsnow_in(HASH_TABLE *table)
{
	BUCKET_CONTENTS *entry = table != NULL ? hash_search("NSNOW", table, 0) : NULL;

	return entry != NULL ? (SHELL_VAR *)entry->data : NULL;
}

/* Every NSNOW in every scope that reads through a copy of the builtin,
 * local -I copies among them, reads through this one from now on. Another
 * copy's getters are not this one's: an invisible global is one that a
 * failed reading left unset, as bash removes a global that is unset, but an
 * invisible local may be one the script unset, and stays unset. */
static void take_readings_over(void)
{
	VAR_CONTEXT *scope;

	for (scope = shell_variables; scope != NULL; scope = scope->down) {
		SHELL_VAR *variable = nsnow_in(scope->table);

		if (variable != NULL && variable->dynamic_value != NULL && reads_here(variable) == 0) {
			variable->dynamic_value = invisible_p(variable) && local_p(variable) == 0
							  ? nsnow_unread
							  : nsnow_value;
			variable->assign_func = nsnow_assign;
		}
	}
}

/* Every NSNOW that reads through this copy keeps its last reading, as an
 * ordinary variable. */
static void stop_readings(void)
{
	VAR_CONTEXT *scope;

	for (scope = shell_variables; scope != NULL; scope = scope->down) {
		SHELL_VAR *variable = nsnow_in(scope->table);

		if (variable != NULL && reads_here(variable)) {
			variable->dynamic_value = NULL;
			variable->assign_func = NULL;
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
 * builtin has not been proven in. $NSNOW is global, though a function may
 * load the builtin, and a NSNOW that no copy of the builtin made is the
 * script's own.
 *
 * What of bash's internals the builtin relies on, each with the rows of
 * tests/shell/shell_test.sh that fail if it changes; re-check them when the
 * newest bash in packaging/shells moves:
 * - struct builtin, the NAME_builtin_load and NAME_builtin_unload hooks, and
 *   dist_version and patch_level: "help", "unloads", "refuses another bash";
 * - builtin_bind_variable and stupidly_hack_special_variables, as printf -v
 *   uses them, and legal_identifier, valid_array_reference, sh_invalidid:
 *   "-v assigns an array element", "-v IFS", "readonly name", "invalid name";
 * - SHELL_VAR's dynamic_value, called at every lookup, and assign_func, at
 *   every assignment: "$NSNOW is a reading", "$NSNOW after an assignment";
 * - the scopes, from shell_variables down to global_variables, each a
 *   HASH_TABLE, and local -I, which copies the getter: "local -I NSNOW,
 *   unloaded", "loaded again, from another file";
 * - a global unset by hand, as unset_global_nsnow does: "unloads", "unloaded
 *   while read-only";
 * - bash 5.2 on, which reads the value back after ${NSNOW:=word} assigns:
 *   "${NSNOW:=word} with no reading";
 * - unset of a local -I copy, which keeps the getter, marks it invisible and
 *   leaves no value: "an unset local -I NSNOW", "an unset local -I NSNOW, as
 *   readings come back";
 * - a variable from the environment marked imported, with its text for a
 *   child kept until it changes: "a NSNOW from the environment";
 * - declare -a on a local -I copy, which leaves it the getter (bash's own
 *   specials crash there): "declare -a on a local -I NSNOW";
 * - the state the quiet rule reads (executing_builtin, this_shell_builtin and
 *   the declaring builtins' functions, loptend, this_command_name,
 *   the_printed_command_except_trap): "no message where no $NSNOW is
 *   expanded", "a message for arithmetic in local, declare and unset", "a
 *   message after a test or a declaring builtin, in eval", "[[ -v NSNOW ]]
 *   with no reading". */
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
	variable = nsnow_in(global_variables->table);
	if (variable != NULL && variable->dynamic_value != NULL) {
		/* Only a loadable makes a dynamic NSNOW: this copy, loaded
		 * again, or another, whose object bash has just lost track of
		 * as this one replaces its builtin. This copy reads from now on. */
		take_readings_over();
		return 1;
	}
	if (variable == NULL) {
		variable = bind_global_variable("NSNOW", NULL, 0);
	} else if (imported_p(variable) && readonly_p(variable) == 0 &&
		   (variable->attributes & (att_array | att_assoc | att_nameref)) == 0) {
		/* One from the environment is taken over, as bash takes over
		 * its own specials there; the export stays, with what a
		 * reading gives it. */
		INVALIDATE_EXPORTSTR(variable);
		array_needs_making = 1;
	} else {
		builtin_warning("NSNOW is already declared: kept as it is, without readings");
		return 1;
	}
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

/* enable -d: readings stop. A local made with local -I has the getter too,
 * and keeps its last reading; so does a read-only NSNOW, which unset would
 * leave in place. */
/* NOLINTNEXTLINE(readability-non-const-parameter) */
void nsnow_builtin_unload(char *name)
{
	SHELL_VAR *global = nsnow_in(global_variables->table);
	int ours = global != NULL && reads_here(global);

	(void)name;
	stop_readings();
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
	"Exit Status:",
	"Returns success unless the clock cannot be read, the output cannot be",
	"written, or VAR cannot be assigned.",
	NULL,
};

struct builtin nsnow_struct = {
	"nsnow",		/* builtin name */
	nsnow_builtin,		/* function implementing the builtin */
	BUILTIN_ENABLED,	/* initial flags for builtin */
	nsnow_doc,		/* array of long documentation strings */
	"nsnow [-v var]",	/* usage synopsis; becomes short_doc */
	0,			/* reserved for internal use */
};
