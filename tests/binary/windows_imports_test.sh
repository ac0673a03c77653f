#!/bin/sh
# nsnow.exe is linked statically: the only DLLs it may need are KERNEL32 and
# the C runtime, which every Windows has.
# usage: tests/binary/windows_imports_test.sh OBJDUMP NSNOW_EXE
set -u
dlls=$("${1:?usage: windows_imports_test.sh OBJDUMP NSNOW_EXE}" -p "${2:?}" |
	sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\n' ' ')
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] && exit 0
echo "FAIL imports: expected KERNEL32.dll msvcrt.dll, got: $dlls"
exit 1
