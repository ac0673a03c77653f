# The shells and releases of packaging/shells, for the build and the tests:
#   NSNOW_BASH_OLDEST, NSNOW_BASH_NEWEST  the bash range, as major * 100 + minor
#   NSNOW_ZSH_PROVEN                      each zsh release the module is for
#   NSNOW_BASH_RANGE, NSNOW_ZSH_RANGE     each range in words, cached: "5.1 to 5.3"
#   NSNOW_CHROOT_SUITES_<arch>            the Debian suites whose chroots test
#                                         the package of <arch>
#   NSNOW_NEWCOMER_SUITES                 the Debian suites README is tried on
set(table ${CMAKE_CURRENT_LIST_DIR}/../packaging/shells)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
file(STRINGS ${table} rows REGEX "^(release|homebrew) ")
foreach(row ${rows})
	string(REGEX REPLACE " +" ";" row "${row}")
	list(POP_FRONT row kind image bash zsh chroots newcomer)
	list(APPEND NSNOW_BASH_PROVEN ${bash})
	list(APPEND NSNOW_ZSH_PROVEN ${zsh})
	if(image MATCHES "^debian:(.*)")
		string(REPLACE "," ";" chroots "${chroots}")
		foreach(arch ${chroots})
			list(APPEND NSNOW_CHROOT_SUITES_${arch} ${CMAKE_MATCH_1})
		endforeach()
		if(newcomer STREQUAL "yes")
			list(APPEND NSNOW_NEWCOMER_SUITES ${CMAKE_MATCH_1})
		endif()
	endif()
endforeach()
foreach(shell BASH ZSH)
	list(REMOVE_DUPLICATES NSNOW_${shell}_PROVEN)
	list(SORT NSNOW_${shell}_PROVEN COMPARE NATURAL)
	list(GET NSNOW_${shell}_PROVEN 0 oldest)
	list(GET NSNOW_${shell}_PROVEN -1 newest)
	set(NSNOW_${shell}_RANGE "${oldest} to ${newest}" CACHE INTERNAL "")
	set(NSNOW_${shell}_PROVEN ${NSNOW_${shell}_PROVEN} CACHE INTERNAL "")
endforeach()
string(REGEX MATCH "^([0-9]+)\\.([0-9]+) to ([0-9]+)\\.([0-9]+)$" ends "${NSNOW_BASH_RANGE}")
math(EXPR NSNOW_BASH_OLDEST "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2}")
math(EXPR NSNOW_BASH_NEWEST "${CMAKE_MATCH_3} * 100 + ${CMAKE_MATCH_4}")
