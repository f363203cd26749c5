# corvinel_library(NAME [QT] SOURCES file... [PUBLIC target...] [PRIVATE target...])
# A static library corvinel_NAME with its alias corvinel::NAME; headers are
# included from src/ as "subsystem/file.h". QT turns on moc for a ui target.
function(corvinel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "SOURCES;PUBLIC;PRIVATE")
  add_library(corvinel_${name} STATIC ${arg_SOURCES})
  add_library(corvinel::${name} ALIAS corvinel_${name})
  target_include_directories(corvinel_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(corvinel_${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(arg_QT)
    set_target_properties(corvinel_${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# corvinel_program(TARGET FOLDER source... LINK target...): an executable in
# the program folder (FOLDER below it, "." for its top), installed alike.
function(corvinel_program target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINK")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CORVINEL_PROGRAM_DIR}/${folder})
  install(TARGETS ${target} DESTINATION ${CORVINEL_INSTALL_PROGRAM_DIR}/${folder})
endfunction()
