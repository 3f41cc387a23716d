# orvinta_add_test(NAME SOURCES ... LIBS ... [DISPLAY] [TIMEOUT s])
# One Qt Test program per module. Tests without DISPLAY run on the offscreen platform; tests with
# DISPLAY need the X server (and tray host / sound server) that scripts/test-services.sh starts,
# and take DISPLAY and PULSE_SERVER from the environment that ctest runs in.
function(orvinta_add_test name)
  cmake_parse_arguments(T "DISPLAY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # No test reaches the real product page: an update check that a test does not point at its own
  # local server meets a closed local port and fails at once.
  set(env "ORVINTA_TESTING=1" "ORVINTA_UPDATE_URL=http://127.0.0.1:9/")
  if(NOT T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
