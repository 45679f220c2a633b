# Notes which of the install's folders the install itself makes, before any file is put
# in place, in install_folders.txt beside the manifest; the uninstall target removes
# those again when it leaves them empty, and never a folder that was there before.
# Included before the install rules, so that this runs first.
set(VELMORAN_INSTALL_FOLDERS
  bin lib/velmoran lib/velmoran/modules share/applications share/icons/hicolor/scalable/apps share/metainfo
  share/man/man1 share/doc/velmoran share/bash-completion/completions)
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(record \"${CMAKE_BINARY_DIR}/install_folders.txt\")
    set(made)
    if(EXISTS \"\${record}\")
      file(STRINGS \"\${record}\" made)
    endif()
    foreach(folder IN ITEMS ${VELMORAN_INSTALL_FOLDERS})
      set(path \"\${CMAKE_INSTALL_PREFIX}\")
      string(REPLACE \"/\" \";\" parts \"\${folder}\")
      foreach(part IN LISTS parts)
        set(path \"\${path}/\${part}\")
        if(NOT IS_DIRECTORY \"\${path}\")
          list(APPEND made \"\${path}\")
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES made)
    list(JOIN made \"\\n\" text)
    file(WRITE \"\${record}\" \"\${text}\\n\")
  endif()
")
