# Corvinel's own help: the Corvinel project in docs/help, compiled by the
# program's own corvinel-build into Corvinel.chm in the program folder (the
# help entry opens it) and into a web help beside it, help/web/.
#
# Target: corvinel_own_help. Variables: CORVINEL_OWN_HELP (the .chm, empty
# when chmcmd is missing) and CORVINEL_OWN_HELP_PROJECT (docs/help).
set(CORVINEL_OWN_HELP_PROJECT ${CMAKE_SOURCE_DIR}/docs/help)
set(CORVINEL_OWN_HELP)
find_program(CORVINEL_CHMCMD chmcmd)
if(NOT CORVINEL_CHMCMD)
  message(WARNING "chmcmd (Debian fp-utils) not found: Corvinel.chm is not built")
  return()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/cp932_locale.cmake)
file(GLOB_RECURSE own_help_sources CONFIGURE_DEPENDS ${CORVINEL_OWN_HELP_PROJECT}/*)
set(CORVINEL_OWN_HELP ${CORVINEL_PROGRAM_DIR}/Corvinel.chm)
set(own_web_help ${CORVINEL_PROGRAM_DIR}/help/web)
add_custom_command(
  OUTPUT ${CORVINEL_OWN_HELP} ${own_web_help}/index.htm
  COMMAND ${CMAKE_COMMAND}
          -D CORVINEL_BUILD=$<TARGET_FILE:corvinel-build>
          -D CHMCMD=${CORVINEL_CHMCMD}
          -D PROJECT=${CORVINEL_OWN_HELP_PROJECT}
          -D WORK=${CMAKE_BINARY_DIR}/docs/help
          -D CHM=${CORVINEL_OWN_HELP}
          -D WEB=${own_web_help}
          -P ${CMAKE_SOURCE_DIR}/cmake/build_own_help.cmake
  DEPENDS ${own_help_sources} ${CMAKE_SOURCE_DIR}/cmake/build_own_help.cmake
          corvinel-build zujshelp
  COMMENT "Compiling Corvinel's own help (Corvinel.chm, help/web) with corvinel-build"
  VERBATIM)
add_custom_target(corvinel_own_help ALL DEPENDS ${CORVINEL_OWN_HELP} ${own_web_help}/index.htm)
add_dependencies(corvinel_own_help corvinel_cp932_locale)

install(FILES ${CORVINEL_OWN_HELP} DESTINATION ${CORVINEL_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${own_web_help} DESTINATION ${CORVINEL_INSTALL_PROGRAM_DIR}/help)
