# Installs Tavelune as a desktop program: the executable with the Start Here
# guide beside it (the program opens the guide from its own folder), a command
# on the PATH, the desktop entry, the project file types and the icons.
# Included from the top-level CMakeLists.txt after the `tavelune` target.
include(GNUInstallDirs)

set(TAVELUNE_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(TAVELUNE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(TAVELUNE_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tavelune)

# The built program finds the guide beside it too, so the About box's guide
# button works when it is run from the build folder.
add_custom_command(TARGET tavelune POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${TAVELUNE_SOURCE_ROOT}/guide/Start-Here.html $<TARGET_FILE_DIR:tavelune>/Start-Here.html
  VERBATIM)

install(TARGETS tavelune RUNTIME DESTINATION ${TAVELUNE_PROGRAM_DIR})
install(FILES ${TAVELUNE_SOURCE_ROOT}/guide/Start-Here.html DESTINATION ${TAVELUNE_PROGRAM_DIR})

# bin/tavelune links to the program; the running program still finds its own
# folder (and the guide) because it resolves /proc/self/exe.
file(RELATIVE_PATH TAVELUNE_LINK_TARGET
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TAVELUNE_PROGRAM_DIR}/tavelune)
install(CODE "
  set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bindir}\")
  file(CREATE_LINK \"${TAVELUNE_LINK_TARGET}\" \"\${bindir}/tavelune\" SYMBOLIC)
  message(STATUS \"Installing: \${bindir}/tavelune -> ${TAVELUNE_LINK_TARGET}\")
")

install(FILES ${TAVELUNE_DESKTOP_DIR}/org.tavelune.Tavelune.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVELUNE_DESKTOP_DIR}/org.tavelune.Tavelune.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${TAVELUNE_DESKTOP_DIR}/tavelune.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${TAVELUNE_DESKTOP_DIR}/tavelune-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tavelune.png)
endforeach()

# Refresh the desktop's caches so the file types and the icon take effect at
# once. Skipped when staging into DESTDIR (a package runs them on its own).
find_program(TAVELUNE_UPDATE_MIME update-mime-database)
find_program(TAVELUNE_UPDATE_DESKTOP update-desktop-database)
find_program(TAVELUNE_UPDATE_ICONS gtk-update-icon-cache)
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(datadir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    if(EXISTS \"${TAVELUNE_UPDATE_MIME}\")
      execute_process(COMMAND \"${TAVELUNE_UPDATE_MIME}\" \"\${datadir}/mime\" ERROR_QUIET)
    endif()
    if(EXISTS \"${TAVELUNE_UPDATE_DESKTOP}\")
      execute_process(COMMAND \"${TAVELUNE_UPDATE_DESKTOP}\" \"\${datadir}/applications\")
    endif()
    if(EXISTS \"${TAVELUNE_UPDATE_ICONS}\")
      execute_process(COMMAND \"${TAVELUNE_UPDATE_ICONS}\" -q -t -f \"\${datadir}/icons/hicolor\")
    endif()
  endif()
")
