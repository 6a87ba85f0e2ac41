# Read by cpack before it makes a package.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_TESU_PROGRAM_DIR STREQUAL "games")
    message(FATAL_ERROR "The Debian package installs tesu in /usr/games, but this build installs "
                        "it in ${CPACK_TESU_PROGRAM_DIR}: configure it with "
                        "-DCMAKE_INSTALL_BINDIR=games, as scripts/package does.")
endif()
