# add_project_test: declares a GoogleTest program beside the code it tests and registers
# its cases with CTest, once for every test program of the project.
#
#   add_project_test(flightcomputer_tests
#                    SOURCES tests/glide_test.cpp
#                    LIBRARIES flightcomputer_logic panel_test_support
#                    MODULES flightcomputer)
#
# MODULES are the gauge modules (or other built files) the tests load at run time;
# gauge_modules stands for every one of our gauges (cmake/GaugeModule.cmake). Every
# test program knows where the built modules, the panels, the scenarios and its output
# folder for pictures to look at are, and runs with its temporary folders on tmpfs where
# the machine has one (the flight computer rewrites its settings file every frame).
include(GoogleTest)

function(add_project_test target)
  cmake_parse_arguments(T "" "" "SOURCES;LIBRARIES;MODULES" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE ${T_LIBRARIES} GTest::gtest_main project_warnings)
  target_compile_definitions(${target} PRIVATE ${GAUGE_TEST_DEFINITIONS})
  if(T_MODULES)
    add_dependencies(${target} ${T_MODULES})
  endif()
  if(EXISTS /dev/shm)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT TMPDIR=/dev/shm)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
