# A plain `cmake --install` of the whole build into PREFIX: the program in bin, where a
# package for Debian would have games, and beside it the manual pages, copyright and changelog.
file(REMOVE_RECURSE ${PREFIX})
execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file bin/tesu share/man/man6/tesu.6.gz share/man/ja/man6/tesu.6.gz
             share/doc/tesu/copyright share/doc/tesu/changelog.gz)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
    endif()
endforeach()
if(EXISTS ${PREFIX}/games)
    message(FATAL_ERROR "a plain install made ${PREFIX}/games")
endif()
