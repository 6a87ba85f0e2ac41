# The Debian package: `cpack -G DEB` in a build folder makes tesu_<version>_<arch>.deb, which
# installs the program, its desktop entry, metainfo and icons under /usr.
set(CPACK_PACKAGE_NAME tesu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TESU maintainers")
set(CPACK_PACKAGE_CONTACT "TESU maintainers <maintainers@users.noreply.c-seed-8d6198a2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-wayland, fonts-dejavu-core, fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")

include(CPack)
