# Desktop integration: the menu entries, the MIME type of .cprj projects and the
# icon, so a project and a compiled help open from the file manager. The entry's Exec names the
# installed program by its full path, known only at install time
# (`cmake --install --prefix` may choose another prefix), so the .desktop file
# is written then by cmake/desktop_entry.cmake; DESTDIR stays out of it.
if(NOT CORVINEL_GUI)
  return()
endif()

set(CORVINEL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/desktop)

# The program's entry, and the help viewer's, which opens .chm files
# (application/vnd.ms-htmlhelp, known to shared-mime-info).
foreach(entry corvinel corvinel-help-viewer)
  set(desktop_file ${CMAKE_BINARY_DIR}/desktop/${entry}.desktop)
  install(CODE "
    set(CORVINEL_DESKTOP_TEMPLATE \"${CORVINEL_DESKTOP_DIR}/${entry}.desktop.in\")
    set(CORVINEL_DESKTOP_FILE \"${desktop_file}\")
    set(CORVINEL_INSTALL_PROGRAM_DIR \"${CORVINEL_INSTALL_PROGRAM_DIR}\")
    include(\"${CMAKE_SOURCE_DIR}/cmake/desktop_entry.cmake\")
  ")
  install(FILES ${desktop_file} DESTINATION share/applications)
endforeach()
install(FILES ${CORVINEL_DESKTOP_DIR}/corvinel-project.xml DESTINATION share/mime/packages)
install(FILES ${CORVINEL_DESKTOP_DIR}/corvinel.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CORVINEL_DESKTOP_DIR}/corvinel.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes
        RENAME application-x-corvinel-project.svg)

# Installed straight onto a system (no DESTDIR staging), the MIME and menu
# caches are refreshed so the file manager knows .cprj at once; packagers
# staging with DESTDIR run these in their own scripts.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND "${update_mime}" "${CMAKE_INSTALL_PREFIX}/share/mime")
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
      execute_process(COMMAND "${update_desktop}" "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
  endif()
]])

# The window as seen from outside: a screen reader's view of it.
if(BUILD_TESTING)
  add_subdirectory(tests/accessibility)
endif()
