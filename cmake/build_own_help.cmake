# cmake -D CORVINEL_BUILD=... -D CHMCMD=... -D PROJECT=docs/help -D WORK=...
#       -D CHM=.../Corvinel.chm -D WEB=.../help/web -P build_own_help.cmake
# Compiles a copy of the help project (a compile writes its pages and format
# files into the project folder, which stays as it is in git) to the .chm and
# to the web help, and puts both into the program folder. Quiet unless a step
# fails; then its output shows.

function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${out}\n${ARGN}: status ${status}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(COPY ${PROJECT}/ DESTINATION ${WORK})
set(project_file ${WORK}/Corvinel.cprj)
run_step(${CORVINEL_BUILD} ${project_file} --type 0 --workshop ${CHMCMD})
run_step(${CORVINEL_BUILD} ${project_file} --type 3)

file(COPY_FILE ${WORK}/Corvinel.chm ${CHM})
file(REMOVE_RECURSE ${WEB})
file(COPY ${WORK}/TZuJSHelp/ DESTINATION ${WEB})
# Copies keep their sources' times: the outputs are new as of now.
file(TOUCH ${CHM} ${WEB}/index.htm)
