# Run by CPack on the staged files before it builds a Debian package: what
# Debian policy asks of a package beyond the installed files. The man page
# is compressed, and the package carries its copyright, a changelog and the
# lintian overrides that explain its static link.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
	return()
endif()

set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
set(here ${CMAKE_CURRENT_LIST_DIR})

file(MAKE_DIRECTORY ${doc} ${root}/share/lintian/overrides)
file(COPY_FILE ${here}/copyright ${doc}/copyright)
# Made from the project's CHANGELOG.md, whose newest release must be this one.
execute_process(COMMAND sh ${here}/changelog.sh ${here}/../../CHANGELOG.md ${CPACK_PACKAGE_NAME}
		${CPACK_PACKAGE_CONTACT}
	OUTPUT_FILE ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${doc}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${CPACK_PACKAGE_NAME} \\(${CPACK_PACKAGE_VERSION}\\) ")
	message(FATAL_ERROR "CHANGELOG.md: the newest release is not ${CPACK_PACKAGE_VERSION}: ${newest}")
endif()
file(COPY_FILE ${here}/lintian-overrides ${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME})

# The command is linked statically against musl, whose notices go with it:
# a stanza of the copyright file, with musl's MIT licence, and musl's own
# copyright file, for the notices of each of its parts.
if(CPACK_NSNOW_STATIC_BUILT_USING)
	set(musl_copyright /usr/share/doc/musl/copyright)
	file(READ ${musl_copyright} musl)
	string(REGEX MATCH "\nLicense: MIT\n [^\n]*(\n [^\n]*)*" mit "${musl}")
	file(APPEND ${doc}/copyright "
Files: usr/bin/nsnow
Copyright: 2026 The nsnow authors
 2005-2020 Rich Felker and the other authors of musl
License: ISC and MIT
Comment: The command is linked statically against musl, the C library
 (${CPACK_NSNOW_STATIC_BUILT_USING}); the notices of each of musl's parts
 are in LICENSE.musl beside this file.
${mit}
")
	file(COPY_FILE ${musl_copyright} ${doc}/LICENSE.musl)
endif()

# The builtins run inside their shells, calling them and sharing their data,
# and are built with their headers. The bash builtin forms one program with
# bash, which the GPL then covers whole, as the FSF's GPL FAQ says of
# plug-ins; nsnow's own source stays ISC, which the GPL allows in such a
# whole. The zsh module carries zsh's notice, from the headers' package.
if(EXISTS ${root}/lib/bash/nsnow)
	file(READ ${CPACK_NSNOW_ZSH_COPYRIGHT} zsh)
	string(REGEX MATCH "\nLicense: Zsh\n [^\n]*(\n [^\n]*)*" zsh_licence "${zsh}")
	if(NOT zsh_licence)
		message(FATAL_ERROR "${CPACK_NSNOW_ZSH_COPYRIGHT}: no Zsh licence text")
	endif()
	file(APPEND ${doc}/copyright "
Files: usr/lib/bash/nsnow
Copyright: 2026 The nsnow authors
 1987-2025 Free Software Foundation, Inc.
License: GPL-3+
Comment: The bash builtin, built with bash's headers, runs inside bash as a
 plug-in: the two form one program, distributed under the GNU GPL version 3
 or later. nsnow's own source is under the ISC licence above, which the GPL
 allows in such a program.

Files: usr/lib/*/zsh/*/nsnow.so
Copyright: 2026 The nsnow authors
 1992-2025 The Zsh Development Group
License: ISC and Zsh
Comment: The zsh module is built with zsh's headers and runs inside zsh.

License: GPL-3+
 This program is free software: you can redistribute it and/or modify it
 under the terms of the GNU General Public License as published by the Free
 Software Foundation, either version 3 of the License, or (at your option)
 any later version.
 .
 This program is distributed in the hope that it will be useful, but
 WITHOUT ANY WARRANTY; without even the implied warranty of MERCHANTABILITY
 or FITNESS FOR A PARTICULAR PURPOSE. See the GNU General Public License for
 more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in /usr/share/common-licenses/GPL-3.
${zsh_licence}
")
endif()

foreach(file ${doc}/changelog ${root}/share/man/man1/nsnow.1)
	# -n leaves the name and time out of the header, so the bytes repeat.
	execute_process(COMMAND gzip -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(CHMOD_RECURSE ${root}/share FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
	DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
		WORLD_READ WORLD_EXECUTE)

# The package depends on what dpkg-shlibdeps finds the shell builtins need
# (the command is static). Asked here, of the staged files, as CPack's own
# way would add ldconfig calls for any object under /usr/lib.
file(GLOB_RECURSE objects ${root}/lib/*)
if(objects)
	find_program(NSNOW_DPKG_SHLIBDEPS dpkg-shlibdeps)
	if(NOT NSNOW_DPKG_SHLIBDEPS)
		message(FATAL_ERROR "dpkg-shlibdeps not found: install Debian's dpkg-dev")
	endif()
	# dpkg-shlibdeps runs in a source tree: an empty one will do.
	set(source ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
	file(MAKE_DIRECTORY ${source}/debian)
	file(TOUCH ${source}/debian/control)
	# It warns that they are not under debian/: said only if it fails.
	execute_process(COMMAND ${NSNOW_DPKG_SHLIBDEPS} -O -e ${objects} WORKING_DIRECTORY ${source}
		OUTPUT_VARIABLE substvars OUTPUT_STRIP_TRAILING_WHITESPACE
		ERROR_VARIABLE warnings RESULT_VARIABLE failed)
	if(failed)
		message(FATAL_ERROR "dpkg-shlibdeps: ${warnings}")
	endif()
	string(REGEX REPLACE "^shlibs:Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${substvars}")
endif()
