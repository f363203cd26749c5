# The locale "ja_JP.CP932" in the program folder's locale/ (Windows code
# page 932 in Linux terms). The HTML Help compiler converts index keywords
# through the process locale, so it runs with LOCPATH=<program>/locale and
# LC_ALL=ja_JP.CP932. Made once; only rebuilt when it is missing.
#
# Target: corvinel_cp932_locale. Variables: CORVINEL_LOCALE_DIR (the LOCPATH
# folder) and CORVINEL_CP932_LOCALE (the locale's name). Include it wherever
# these are needed; the target is made once.
set(CORVINEL_LOCALE_DIR ${CORVINEL_PROGRAM_DIR}/locale)
set(CORVINEL_CP932_LOCALE ja_JP.CP932)
if(TARGET corvinel_cp932_locale)
  return()
endif()

find_program(CORVINEL_LOCALEDEF localedef REQUIRED)

add_custom_command(
  OUTPUT ${CORVINEL_LOCALE_DIR}/${CORVINEL_CP932_LOCALE}/LC_CTYPE
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVINEL_LOCALE_DIR}
  COMMAND ${CORVINEL_LOCALEDEF} --no-warnings=ascii -f WINDOWS-31J -i ja_JP
          ${CORVINEL_LOCALE_DIR}/${CORVINEL_CP932_LOCALE}
  COMMENT "Making the locale ${CORVINEL_CP932_LOCALE} for the HTML Help compiler"
  VERBATIM)
add_custom_target(corvinel_cp932_locale ALL
  DEPENDS ${CORVINEL_LOCALE_DIR}/${CORVINEL_CP932_LOCALE}/LC_CTYPE)
install(DIRECTORY ${CORVINEL_LOCALE_DIR} DESTINATION ${CORVINEL_INSTALL_PROGRAM_DIR})
