# corvinel_webengine_tests(TEST...): the environment tests that start the
# browser engine need. The engine runs offscreen; as root its sandbox cannot
# start, and there is no GPU. Under the sanitizers the engine's own library
# mismatches a sized delete when a page is torn down and keeps some memory to
# the end: those are let through, our code stays fully checked.
function(corvinel_webengine_tests)
  set(environment
    QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu)
  if(CORVINEL_SANITIZE)
    list(APPEND environment
      ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0
      LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/editor/ui/webengine_leaks.supp)
  endif()
  set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
