# Run by CPack on each Debian package it has built, to add what CPack has no
# variable for: Static-Built-Using, the musl that the command was linked
# with statically.
if(NOT CPACK_GENERATOR STREQUAL "DEB" OR NOT CPACK_NSNOW_STATIC_BUILT_USING)
	return()
endif()

set(unpacked ${CPACK_TOPLEVEL_DIRECTORY}/static-built-using)
foreach(deb ${CPACK_PACKAGE_FILES})
	file(REMOVE_RECURSE ${unpacked})
	execute_process(COMMAND dpkg-deb -R ${deb} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
	# CPack ends the control file with an empty line, which would end the
	# paragraph before the new field.
	file(READ ${unpacked}/DEBIAN/control control)
	string(STRIP "${control}" control)
	file(WRITE ${unpacked}/DEBIAN/control
		"${control}\nStatic-Built-Using: ${CPACK_NSNOW_STATIC_BUILT_USING}\n")
	execute_process(COMMAND dpkg-deb --root-owner-group -b ${unpacked} ${deb}
		OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${unpacked})
