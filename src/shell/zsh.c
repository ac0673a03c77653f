/* nsnow as a zsh module: `zmodload nsnow` adds a builtin that gives the same
 * reading as the command, without the fork that $(nsnow) costs, and $NSNOW,
 * a fresh reading at each expansion, as $EPOCHREALTIME is.
 * `nsnow -v NAME` assigns it, as print -v does; anything else prints it, as
 * the command does. */
#include <zsh/zsh.mdh>

#include "nanoseconds.h"

/* zsh buffers stderr, and a subshell leaves without flushing it: a message
 * must be out before the builtin or the expansion is done. */
static int failed(void)
{
	(void)fflush(stderr);
	return 1;
}

static int bin_nsnow(char *name, char **args, Options ops, int func)
{
	struct wide nanoseconds;
	char digits[decimal_size];
	char *variable = NULL;

	(void)ops;
	(void)func;
	if (args[0] != NULL && strcmp(args[0], "-v") == 0 && args[1] != NULL) {
		variable = args[1];
		/* Checked first, as strftime -s does: the script goes on. */
		if (!isident(variable)) {
			zwarnnam(name, "not an identifier: %s", variable);
			return failed();
		}
	}
	if (read_nanoseconds(&nanoseconds) != 0)
		return failed();
	if (variable == NULL)
		return print_line(nanoseconds) != 0 ? failed() : 0;
	/* zsh says why, if it could not assign. */
	setsparam(variable, ztrdup(decimal(nanoseconds, digits)));
	return errflag != 0 ? 1 : 0;
}

/* $NSNOW's getter. With no reading the expansion fails, as a bad one does,
 * and with status 1 wherever zsh stops for it, a local's assignment too.
 * The message follows zsh's rule for its own errors (zerr): said once, for
 * the first error of a command, and not where zsh has silenced errors. */
static char *nsnow_value(Param pm)
{
	struct wide nanoseconds;
	struct failure failure;

	(void)pm;
	if (reading_failed(&nanoseconds, &failure) != 0) {
		if (errflag == 0 && noerrs == 0) {
			report_failure(&failure);
			(void)failed();
		}
		if (noerrs < 2)
			errflag |= ERRFLAG_ERROR;
		lastval = 1;
		return dupstring("");
	}
	/* Written straight into zsh's heap, where a value is expected. */
	return (char *)decimal(nanoseconds, zhalloc(decimal_size));
}

/* zsh sets the parameter back after a temporary assignment, NSNOW=1 true,
 * that it refused: a set function that ignores the value, as $PPID's does. */
static const struct gsu_scalar nsnow_gsu = {nsnow_value, nullstrsetfn, stdunsetfn};

static struct builtin bintab[] = {
	/* Its arguments as given, -- among them, as the command takes them. */
	BUILTIN("nsnow", BINF_HANDLES_OPTS, bin_nsnow, 0, -1, 0, NULL, NULL),
};

/* Read-only by design, as $PPID and $ARGC are: zsh leaves such a parameter
 * out of typeset -p and readonly -p, whose lines are there to be read back;
 * `typeset -r NSNOW`, read back where the module is not loaded, would make
 * a later zmodload nsnow fail. */
static struct paramdef patab[] = {
	SPECIALPMDEF("NSNOW", PM_SCALAR | PM_READONLY | PM_RO_BY_DESIGN, &nsnow_gsu, NULL, NULL),
};

static struct features module_features = {
	bintab, sizeof(bintab) / sizeof(*bintab), NULL, 0, NULL, 0,
	patab, sizeof(patab) / sizeof(*patab), 0,
};

/* Whether this zsh is one of the releases the module was built and proven
 * for, NSNOW_ZSH_RELEASES, which are separated by spaces. */
static int proven_release(const char *version)
{
	size_t length = strlen(version);
	const char *release = NSNOW_ZSH_RELEASES;

	for (;;) {
		if (strncmp(release, version, length) == 0 &&
		    (release[length] == ' ' || release[length] == '\0'))
			return 1;
		release = strchr(release, ' ');
		if (release == NULL)
			return 0;
		release++;
	}
}

/* zsh loads a module from any folder in module_path without asking which
 * zsh it was built for, and its internals may change from one release to
 * the next: refuse a release the module has not been proven in. The clock
 * is proven here too, once: a clock that cannot be read keeps the module
 * from loading, and a script falls back to the command, which says why. */
int setup_(Module m)
{
	char *version = getsparam("ZSH_VERSION");
	struct wide nanoseconds;

	if (version == NULL || !proven_release(version)) {
		zwarnnam(m->node.nam, "built for zsh %s, not this zsh %s", NSNOW_ZSH_RANGE,
			 version != NULL ? version : "of unknown release");
		return failed();
	}
	if (read_nanoseconds(&nanoseconds) != 0)
		return failed();
	return 0;
}

int features_(Module m, char ***features)
{
	*features = featuresarray(m, &module_features);
	return 0;
}

int enables_(Module m, int **enables)
{
	return handlefeatures(m, &module_features, enables);
}

int boot_(Module m)
{
	(void)m;
	return 0;
}

int cleanup_(Module m)
{
	return setfeatureenables(m, &module_features, NULL);
}

int finish_(Module m)
{
	(void)m;
	return 0;
}

/* zsh's configure asks "if name clashes in shared objects are OK". Where
 * they are not, as on macOS (no DYNAMIC_NAME_CLASH_OK in zsh's config.h),
 * zsh looks each entry point up with the module's name added, setup_nsnow,
 * and these forward to the bare names; there zsh.mdh would also rename the
 * bare names to zsh/main's own, setup_zshQsmain, but for
 * IMPORTING_MODULE_zshQsmain, which src/shell/CMakeLists.txt defines
 * (NSNOW_ZSH_DEFINITIONS). The forwarders and that definition go together. */
int setup_nsnow(Module m)
{
	return setup_(m);
}

int features_nsnow(Module m, char ***features)
{
	return features_(m, features);
}

int enables_nsnow(Module m, int **enables)
{
	return enables_(m, enables);
}

int boot_nsnow(Module m)
{
	return boot_(m);
}

int cleanup_nsnow(Module m)
{
	return cleanup_(m);
}

int finish_nsnow(Module m)
{
	return finish_(m);
}
