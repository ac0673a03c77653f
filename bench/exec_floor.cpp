// The cheapest program there is: no C library and no start-up code, only
// the exit system call. Whatever it costs is the kernel's exec and exit.
extern "C" [[noreturn]] void _start()
{
	asm volatile("mov $60, %eax\n\txor %edi, %edi\n\tsyscall");
	__builtin_unreachable();
}
