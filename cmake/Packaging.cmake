# The Debian package: `cpack -G DEB` in a build folder configured with
# -DCMAKE_INSTALL_BINDIR=games (as scripts/package does) makes tesu_<version>_<arch>.deb, which
# installs the program as /usr/games/tesu, its manual page, desktop entry, metainfo and icons,
# and the copyright and changelog Debian asks of every package.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tesu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TESU maintainers")
set(CPACK_PACKAGE_CONTACT "TESU maintainers <maintainers@users.noreply.c-seed-8d6198a2.example>")
# Debian's synopsis starts without an article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game for two players on a 5 x 5 board")
# Lines of the long description stay within the 80 columns Debian asks for.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two people share one computer and take turns at the mouse. Each side has\n"
    "seven pieces of six kinds; a captured piece changes sides and can later be\n"
    "dropped on any empty cell. A player wins by capturing the opposing Ring, or\n"
    "by bringing the own Ring to the far rank and holding it there for a move.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links, libqt6gui6 among them, which on Debian
# also holds the X11 platform plugin Qt loads at run time; the Wayland one is qt6-wayland's. The
# texts need a Latin and a Japanese font, and Qt's own dialogs their Japanese translations, which
# nothing in the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(package_depends
    qt6-wayland
    fonts-dejavu-core
    "fonts-ipafont-gothic | fonts-noto-cjk"
    qt6-translations-l10n
)
list(JOIN package_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# Debian keeps a package's copyright and changelog in /usr/share/doc/tesu, the changelog
# compressed.
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
tesu_compress(tesu_changelog ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz
    DESTINATION ${package_doc_dir})

# A package with the program outside /usr/games is no Debian game: cpack refuses to make one.
set(CPACK_TESU_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageChecks.cmake)

include(CPack)
