/* nsnow as a zsh module: `zmodload nsnow` adds a builtin that gives the same
 * reading as the command, without the fork that $(nsnow) costs.
 * `nsnow -v NAME` assigns it, as print -v does; anything else prints it, as
 * the command does. */
#include <zsh/zsh.mdh>

#include "nanoseconds.h"

static int bin_nsnow(char *name, char **args, Options ops, int func)
{
	struct wide nanoseconds;
	char digits[decimal_size];
	char *variable = NULL;

	(void)name;
	(void)ops;
	(void)func;
	if (args[0] != NULL && strcmp(args[0], "-v") == 0 && args[1] != NULL)
		variable = args[1];
	if (read_nanoseconds(&nanoseconds) != 0)
		return 1;
	if (variable == NULL)
		return print_line(nanoseconds);
	/* zsh says why, if it could not assign. */
	setsparam(variable, ztrdup(decimal(nanoseconds, digits)));
	return errflag != 0 ? 1 : 0;
}

static struct builtin bintab[] = {
	BUILTIN("nsnow", 0, bin_nsnow, 0, -1, 0, NULL, NULL),
};

static struct features module_features = {
	bintab, sizeof(bintab) / sizeof(*bintab), NULL, 0, NULL, 0, NULL, 0, 0,
};

int setup_(Module m)
{
	(void)m;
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
