# What the install step and the Debian package carry besides the programs: the font
# installer, the manual pages, bash completion, the read-me as installed, the copyright
# and changelog; then the package itself, made with `cpack -G DEB` in the build folder,
# with the libraries' packages found by dpkg-shlibdeps.
if(VELMORAN_BUILD_UI AND TARGET velmoran AND TARGET velmoran-convert)
  set(package_dir ${CMAKE_BINARY_DIR}/packaging)
  file(MAKE_DIRECTORY ${package_dir})

  # The font installer lives beside the editor, which runs it from its no-fonts window,
  # in the build folder as where it is installed; velmoran-install-fonts on the search
  # path is a relative link to it.
  set(installer_files ${PROJECT_SOURCE_DIR}/scripts/install-fonts ${PROJECT_SOURCE_DIR}/scripts/repair-chess-font)
  add_custom_target(velmoran_font_installer
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${installer_files} $<TARGET_FILE_DIR:velmoran>
    COMMENT "Copying the font installer beside the editor")
  add_dependencies(velmoran velmoran_font_installer)
  install(PROGRAMS ${installer_files} DESTINATION lib/velmoran)
  file(CREATE_LINK ../lib/velmoran/install-fonts ${package_dir}/velmoran-install-fonts SYMBOLIC)
  install(FILES ${package_dir}/velmoran-install-fonts DESTINATION bin)

  # The read-me as installed names the installer by its installed name.
  file(READ ${PROJECT_SOURCE_DIR}/README.TXT readme)
  string(REPLACE "scripts/install-fonts" "velmoran-install-fonts" readme "${readme}")
  file(WRITE ${package_dir}/README.TXT "${readme}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.TXT)
  install(FILES ${package_dir}/README.TXT DESTINATION lib/velmoran)

  # Manual pages, compressed as Debian keeps them (gzip -9n: no name, no time stamp).
  # The converter's is written from its --help at build time, so the two never differ;
  # the editor takes no options and its page is written by hand, as is the installer's.
  find_program(VELMORAN_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${package_dir}/velmoran-convert.1
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:velmoran-convert> -DNAME=velmoran-convert
            -DVERSION=${PROJECT_VERSION} -DOUTPUT=${package_dir}/velmoran-convert.1
            -P ${PROJECT_SOURCE_DIR}/cmake/help_to_man.cmake
    DEPENDS velmoran-convert ${PROJECT_SOURCE_DIR}/cmake/help_to_man.cmake
    COMMENT "Writing the manual page of velmoran-convert from its --help")
  set(man_pages)
  foreach(page IN ITEMS ${package_dir}/velmoran-convert.1 ${PROJECT_SOURCE_DIR}/data/man/velmoran.1
                        ${PROJECT_SOURCE_DIR}/data/man/velmoran-install-fonts.1)
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${package_dir}/${name}.gz
      COMMAND sh -c "\"$0\" -9n -c \"$1\" >\"$2\"" ${VELMORAN_GZIP} ${page} ${package_dir}/${name}.gz
      DEPENDS ${page} VERBATIM)
    list(APPEND man_pages ${package_dir}/${name}.gz)
  endforeach()
  add_custom_command(OUTPUT ${package_dir}/changelog.gz
    COMMAND sh -c "\"$0\" -9n -c \"$1\" >\"$2\"" ${VELMORAN_GZIP} ${PROJECT_SOURCE_DIR}/data/changelog
            ${package_dir}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog VERBATIM)
  add_custom_target(velmoran_documents ALL DEPENDS ${man_pages} ${package_dir}/changelog.gz)
  install(FILES ${man_pages} DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${package_dir}/changelog.gz DESTINATION share/doc/velmoran)
  install(FILES ${PROJECT_SOURCE_DIR}/data/velmoran-convert.bash-completion
          DESTINATION share/bash-completion/completions RENAME velmoran-convert)
endif()

set(CPACK_PACKAGE_NAME velmoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmoran developers")
set(CPACK_PACKAGE_CONTACT "The Velmoran developers <velmoran@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for chess diagrams in TrueType chess fonts")
# Debian's extended description, after the summary that cpack puts first: lines of at
# most 80 columns, each kept as written.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmoran sets up a chess position with the mouse and saves it as a board
file or as a web page that shows the diagram in a chess font; it prints the
diagram and copies it as FEN, as a picture or as a text diagram.
.
velmoran-convert turns FEN, board files and web pages into one another,
draws PNG and SVG diagrams, collects positions on PDF worksheets and writes
text diagrams in Unicode chess symbols.
.
The chess fonts are not included: velmoran-install-fonts, which the editor
offers to run when it finds none, fetches freely distributed ones from
Debian's pychess package into the user's font folder, without root.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Qt loads its display plugins at run time, so no library dependency names them. The
# font installer downloads with apt-get and repairs the fonts with fontTools.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, apt, python3, python3-fonttools")
# Wayland's own display plugin; the association refreshes the desktop's type and entry
# databases with these; the layout's fonts stand in for Times New Roman and Arial.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, shared-mime-info, desktop-file-utils, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
