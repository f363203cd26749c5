# The manual pages, English and Japanese: scdoc sources in man/ with the
# version put in, turned into gzip'd troff and installed under share/man.
include(GNUInstallDirs)
find_program(CORVINEL_SCDOC scdoc REQUIRED)
find_program(CORVINEL_GZIP gzip REQUIRED)

set(CORVINEL_MAN_PAGES corvinel corvinel-build zujshelp)
set(CORVINEL_MAN_LANGUAGES en ja)
set(man_outputs)
foreach(language IN LISTS CORVINEL_MAN_LANGUAGES)
  if(language STREQUAL "en")
    set(source_dir ${CMAKE_SOURCE_DIR}/man)
    set(language_dir)
  else()
    set(source_dir ${CMAKE_SOURCE_DIR}/man/${language})
    set(language_dir ${language}/)
  endif()
  foreach(page IN LISTS CORVINEL_MAN_PAGES)
    set(source ${CMAKE_BINARY_DIR}/man/${language_dir}${page}.1.scd)
    set(troff ${CMAKE_BINARY_DIR}/man/${language_dir}man1/${page}.1)
    set(output ${troff}.gz)
    configure_file(${source_dir}/${page}.1.scd ${source} @ONLY)
    # gzip -n: no name or time stamp inside, so the package builds reproducibly.
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man/${language_dir}man1
      COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${CORVINEL_SCDOC} ${source} ${troff}
      COMMAND ${CORVINEL_GZIP} -9nf ${troff}
      DEPENDS ${source}
      COMMENT "Making the manual page ${language_dir}${page}(1)"
      VERBATIM)
    list(APPEND man_outputs ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language_dir}man1)
  endforeach()
endforeach()
add_custom_target(corvinel_man_pages ALL DEPENDS ${man_outputs})
