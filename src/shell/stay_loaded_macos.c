/* A shell may unload its builtin while the builtin is running: a trap or a
 * math function that unloads it while the shell expands `nsnow -v`'s
 * subscript, and the builtin would return into unmapped code. Once loaded,
 * the object stays mapped for the life of the process, as ELF's -z nodelete
 * keeps it on Linux. Mach-O has no such flag, so the object asks dyld
 * itself as it is loaded: a second open of itself, never closed, which
 * RTLD_NODELETE marks never to be removed. */
#include <dlfcn.h>

__attribute__((constructor)) static void stay_loaded(void)
{
	Dl_info self;

	if (dladdr((const void *)stay_loaded, &self) != 0)
		(void)dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
