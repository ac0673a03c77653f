# Cross-builds nsnow for macOS on Linux: one universal binary with an x86_64
# slice for macOS 10.13 and later and an arm64 slice for macOS 11 and later.
#
# The compiler, linker and Mach-O tools are LLVM's (clang, ld64.lld,
# llvm-lipo). The macOS headers and the libSystem link stubs are the SDK
# that `tools/fetch macos-sdk` lays out in the user's cache.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_OSX_ARCHITECTURES "x86_64;arm64" CACHE STRING "")
# clang raises the arm64 slice to 11.0, the first macOS for Apple Silicon.
set(CMAKE_OSX_DEPLOYMENT_TARGET 10.13 CACHE STRING "")

find_program(NSNOW_CLANG NAMES clang++ REQUIRED)
# Debian's clang++ is a link into LLVM's own bin folder, which has the rest.
file(REAL_PATH ${NSNOW_CLANG} clang_path)
get_filename_component(llvm_bin ${clang_path} DIRECTORY)
foreach(tool ld64.lld llvm-lipo llvm-ar llvm-ranlib llvm-nm llvm-otool llvm-install-name-tool)
	if(NOT EXISTS ${llvm_bin}/${tool})
		message(FATAL_ERROR "${llvm_bin}/${tool} not found: install Debian's clang, lld and llvm")
	endif()
endforeach()
set(CMAKE_AR ${llvm_bin}/llvm-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${llvm_bin}/llvm-ranlib CACHE FILEPATH "")
set(CMAKE_INSTALL_NAME_TOOL ${llvm_bin}/llvm-install-name-tool CACHE FILEPATH "")
set(NSNOW_LLVM_BIN ${llvm_bin} CACHE PATH "LLVM's tools, for the Mach-O checks")

execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../tools/fetch --where macos-sdk
	OUTPUT_VARIABLE sdk_home OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(sdk ${sdk_home}/MacOSX11.sdk)
if(NOT EXISTS ${sdk}/usr/lib/libSystem.tbd)
	message(FATAL_ERROR "no macOS SDK in ${sdk_home}: run tools/fetch macos-sdk")
endif()
set(CMAKE_OSX_SYSROOT ${sdk} CACHE PATH "")

# clang runs `lipo` to join the slices it builds: -B gives it LLVM's. Debian's
# clang defaults to libstdc++ even for Apple targets.
file(MAKE_DIRECTORY ${sdk_home}/bin)
file(CREATE_LINK ${llvm_bin}/llvm-lipo ${sdk_home}/bin/lipo SYMBOLIC)
set(CMAKE_CXX_COMPILER ${NSNOW_CLANG} -B${sdk_home}/bin -stdlib=libc++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-apple-macos)
# The shell builtins are C.
set(CMAKE_C_COMPILER ${llvm_bin}/clang -B${sdk_home}/bin)
set(CMAKE_C_COMPILER_TARGET x86_64-apple-macos)
# The ABI of Apple's libc++, which an SDK's __config_site gives; these
# headers take it from the command line instead.
set(CMAKE_CXX_FLAGS_INIT "-D_LIBCPP_ABI_VERSION=1 -D_LIBCPP_ABI_NAMESPACE=__1")
# A linker version of ld64's era, so that clang passes -platform_version.
# -S leaves out the debug map, which names the object files by their build
# paths; the linker strips rather than llvm-strip afterwards, so that the
# signature it makes holds. It signs both slices ad hoc, as Apple's linker
# signs arm64 ones, so that codesign --verify passes on either kind of Mac.
set(CMAKE_EXE_LINKER_FLAGS_INIT
	"-fuse-ld=lld --ld-path=${llvm_bin}/ld64.lld -mlinker-version=711 -Wl,-S -Wl,-adhoc_codesign")
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${CMAKE_EXE_LINKER_FLAGS_INIT})

# The SDK here has no libc++ to link the compiler checks' programs against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The shells' headers as configured for macOS, which `tools/fetch
# macos-shell-headers` makes from their sources; without them the build says
# so, as a native one without the headers does.
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../tools/fetch --where macos-shell-headers
	OUTPUT_VARIABLE shell_headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(CMAKE_FIND_ROOT_PATH ${sdk} ${shell_headers})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
