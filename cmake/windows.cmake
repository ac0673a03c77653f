# Cross-builds nsnow.exe for 64-bit Windows on Linux with Debian's mingw-w64,
# linked statically so that it needs no DLL beyond KERNEL32 and the C
# runtime, and runs what it builds under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: GoogleTest needs std::mutex, which the win32
# model lacks.
find_program(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
if(NOT CMAKE_CXX_COMPILER)
	message(FATAL_ERROR "x86_64-w64-mingw32-g++-posix not found: install Debian's g++-mingw-w64-x86-64")
endif()
# Stripped, and without the link time in the header, so that a build
# repeats byte for byte.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s -Wl,--no-insert-timestamp")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Console programs need no display. wine-run.sh takes wine, wineboot and
# wineserver from PATH; a missing Wine shows here, at configure time. The
# Wine prefix lives in the build tree.
find_program(NSNOW_WINE wine)
if(NOT NSNOW_WINE)
	message(FATAL_ERROR "wine not found: the Windows build runs its tests under Wine; install Debian's wine and wine64")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
