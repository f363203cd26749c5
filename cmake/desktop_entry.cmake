# Run by `cmake --install` (see desktop_integration.cmake): writes
# CORVINEL_DESKTOP_FILE from CORVINEL_DESKTOP_TEMPLATE with Exec naming the
# program under the prefix being installed to.
set(program "${CMAKE_INSTALL_PREFIX}/${CORVINEL_INSTALL_PROGRAM_DIR}/corvinel")
# Exec's argument is quoted: inside the quotes " ` $ and \ take a backslash,
# and the file's string escapes then double every backslash.
string(REGEX REPLACE [=[(["`$\])]=] [=[\\\1]=] program "${program}")
string(REPLACE [=[\]=] [=[\\]=] program "${program}")
set(CORVINEL_DESKTOP_EXEC "\"${program}\"")
configure_file("${CORVINEL_DESKTOP_TEMPLATE}" "${CORVINEL_DESKTOP_FILE}" @ONLY)
