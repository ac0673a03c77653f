# A packager's build runs what it adds as it likes: these checks hold for
# the project's own, which its presets ask for.
if(NOT NSNOW_PROJECT_TESTS)
	function(nsnow_check_test)
	endfunction()
	function(nsnow_check_labels)
	endfunction()
	return()
endif()

# Every test runs somewhere: one that no preset selects would pass unseen,
# here and in CI. .ci/run runs every workflow preset, and so each test
# preset that is a step of one; a test must carry a label that one of those
# selects, and a test that may skip (tests/asked.sh's 77, unless asked) a
# label of one that asks (NSNOW_SYSTEM_TESTS=yes). The labels are each such
# preset's own filter, as CMakePresets.json writes it; one inherited is its
# parent's, counted if the parent is a step too.
# Each folder that adds tests ends with nsnow_check_labels(), and the
# configure stops at a test that no preset runs, naming it; as it ends, a
# test that went unchecked stops it too.
block(PROPAGATE NSNOW_RUN_LABELS NSNOW_ASKED_LABELS)
set(presets ${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json)
if(NOT EXISTS ${presets})
	message(FATAL_ERROR "NSNOW_PROJECT_TESTS: the project's checks are run by its presets, and there is no CMakePresets.json")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${presets})
file(READ ${presets} presets)
string(JSON workflows LENGTH "${presets}" workflowPresets)
math(EXPR workflows "${workflows} - 1")
foreach(w RANGE ${workflows})
	string(JSON steps LENGTH "${presets}" workflowPresets ${w} steps)
	math(EXPR steps "${steps} - 1")
	foreach(s RANGE ${steps})
		string(JSON step GET "${presets}" workflowPresets ${w} steps ${s} name)
		list(APPEND run ${step})
	endforeach()
endforeach()
string(JSON last LENGTH "${presets}" testPresets)
math(EXPR last "${last} - 1")
foreach(i RANGE ${last})
	string(JSON name GET "${presets}" testPresets ${i} name)
	string(JSON filter ERROR_VARIABLE inherited GET "${presets}" testPresets ${i} filter include label)
	if(NOT inherited AND name IN_LIST run)
		list(APPEND NSNOW_RUN_LABELS "${filter}")
		string(JSON asks ERROR_VARIABLE no GET "${presets}" testPresets ${i} environment
			NSNOW_SYSTEM_TESTS)
		if(asks STREQUAL "yes")
			list(APPEND NSNOW_ASKED_LABELS "${filter}")
		endif()
	endif()
endforeach()
endblock()

# A test of this folder, or tests that a program lists only once built
# (gtest_discover_tests), by the labels and SKIP_RETURN_CODE they are given.
function(nsnow_check_test test labels skips)
	set(filters ${NSNOW_RUN_LABELS})
	set(presets "no test preset")
	if(skips)
		set(filters ${NSNOW_ASKED_LABELS})
		set(presets "no test preset that asks for it (NSNOW_SYSTEM_TESTS)")
	endif()
	set(runs no)
	foreach(label ${labels})
		foreach(filter ${filters})
			if(label MATCHES "${filter}")
				set(runs yes)
			endif()
		endforeach()
	endforeach()
	if(NOT runs)
		file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)
		message(SEND_ERROR "${where}: test ${test} has labels \"${labels}\", and "
			"${presets} in CMakePresets.json selects any")
	endif()
endfunction()

function(nsnow_check_labels)
	get_directory_property(tests TESTS)
	foreach(test ${tests})
		get_test_property(${test} LABELS labels)
		get_test_property(${test} SKIP_RETURN_CODE skips)
		if(NOT labels)
			set(labels "")
		endif()
		nsnow_check_test(${test} "${labels}" "${skips}")
		set_property(GLOBAL APPEND PROPERTY nsnow_checked_tests ${CMAKE_CURRENT_SOURCE_DIR}/${test})
	endforeach()
endfunction()

function(nsnow_check_folders)
	get_property(checked GLOBAL PROPERTY nsnow_checked_tests)
	set(folders ${CMAKE_SOURCE_DIR})
	while(folders)
		list(POP_FRONT folders folder)
		get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
		list(APPEND folders ${subfolders})
		get_directory_property(tests DIRECTORY ${folder} TESTS)
		foreach(test ${tests})
			if(NOT "${folder}/${test}" IN_LIST checked)
				file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${folder}/CMakeLists.txt)
				message(SEND_ERROR "${where}: test ${test} is added after the folder's "
					"nsnow_check_labels(), or in a folder without one, which checks that a preset runs it")
			endif()
		endforeach()
	endwhile()
endfunction()
cmake_language(DEFER CALL nsnow_check_folders)
