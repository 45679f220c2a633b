# The Debian package, made with `cpack -G DEB` in the build folder: the install step's
# files under /usr, with the libraries' packages found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME velmoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmoran developers")
set(CPACK_PACKAGE_CONTACT "The Velmoran developers <velmoran@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for chess diagrams in TrueType chess fonts")
set(CPACK_PACKAGE_DESCRIPTION "Velmoran sets up a chess position with the mouse and saves it as a \
board file or as a web page that shows the diagram in a chess font. velmoran-convert turns FEN, \
board files and web pages into one another and draws PNG and SVG diagrams. The chess fonts are \
not included: the program's read-me tells where to get them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugins at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The association refreshes the desktop's type and entry databases with these, and the
# layout's fonts stand in for Times New Roman and Arial.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
