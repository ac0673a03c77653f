# What a Mac's own CMake knows, for a configure that cmake/macos.cmake began
# here: included after project() (CMAKE_PROJECT_INCLUDE), so that the
# project's files take the build for a native one, as a Mac configures it.
# tests/lint/mac_native_test.sh configures each of a Mac user's
# configurations so; the toolchain file has set up LLVM's compilers and the
# SDK by then, and its cross build's own variables are taken back.
#
# NSNOW_MAC_ROOT is a folder standing for the Mac's file system, which the
# test lays out: every search for a header, library or package is made
# there alone, as on a Mac, where neither this machine's /usr nor nsnow's
# cache is to be found.
set(CMAKE_CROSSCOMPILING FALSE)
unset(CMAKE_CROSSCOMPILING_EMULATOR)
unset(NSNOW_LLVM_BIN CACHE)
# An Intel Mac, whose uname -m CMake reads: Homebrew's prefix is /usr/local.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_FIND_ROOT_PATH ${NSNOW_MAC_ROOT})
