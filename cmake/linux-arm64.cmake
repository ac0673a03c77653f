# Cross-builds nsnow for Linux on arm64 with Debian's GNU cross compiler; the
# release build links it statically against musl's arm64 build, which the
# musl lookup in CMakeLists.txt finds by the processor's name. What it
# builds runs here under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

find_program(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
find_program(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_C_COMPILER)
	message(FATAL_ERROR "aarch64-linux-gnu-g++ not found: install Debian's g++-aarch64-linux-gnu")
endif()
# Static throughout, so that qemu needs no arm64 libraries to run the
# tests and nsnow-fake.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The shell builtins are built against the arm64 headers of the shells,
# which `tools/fetch arm64-shell-headers` takes from Debian's arm64 packages
# into the user's cache; without them the build says so, as a native one
# without the headers does.
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../tools/fetch --where arm64-shell-headers
	OUTPUT_VARIABLE shell_headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu ${shell_headers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# binfmt_misc cannot be counted on, so qemu is named: CTest runs the test
# program through it, and the test program starts nsnow through it too.
# Debian 13 and later name it qemu-aarch64, in qemu-user.
find_program(NSNOW_QEMU NAMES qemu-aarch64-static qemu-aarch64)
if(NOT NSNOW_QEMU)
	message(FATAL_ERROR "qemu-aarch64 not found: install Debian's qemu-user-static (qemu-user from Debian 13)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${NSNOW_QEMU})
