# Where `cmake --install` and the packages put what we deliver.
#
# Linux: the layout host/cli/program_paths.cpp knows, so that an installed `panel` finds
# everything relative to its own folder:
#   PREFIX/bin/panel
#   PREFIX/lib/glider-panel/libpanel_core.so          the program's own library
#   PREFIX/lib/glider-panel/modules/                  the gauge modules and libGaugeSound.so
#   PREFIX/share/glider-panel/{panels,scenarios}/
#   PREFIX/share/doc/glider-panel/                    README, changelog, licence
#
# Windows (the simmer's zip): the simulator's own layout, the .gau files in Gauges/ and
# GaugeSound.dll beside the program, with the guide and the panel.cfg lines at the top.
# Every .gau and DLL goes in stripped (component "gauges"); its debug information goes in
# a file of its own with the same name and ".debug" added (component "debug"), named in
# the stripped file's .gnu_debuglink section, so that a debugger finds it beside the file.
set(GAUGE_PACKAGE_NAME glider-panel)
set(GAUGE_INSTALL_BIN_DIR bin)
set(GAUGE_INSTALL_LIB_DIR lib/${GAUGE_PACKAGE_NAME})
set(GAUGE_INSTALL_MODULE_DIR ${GAUGE_INSTALL_LIB_DIR}/modules)
set(GAUGE_INSTALL_DATA_DIR share/${GAUGE_PACKAGE_NAME})
set(GAUGE_INSTALL_DOC_DIR share/doc/${GAUGE_PACKAGE_NAME})
set(GAUGE_WINDOWS_GAUGES_DIR Gauges)

# Installs a module or library the simulator or the host loads: natively into the modules
# folder, on Windows stripped into WINDOWS_DESTINATION with its debug file apart.
#
#   install_delivered_library(asi WINDOWS_DESTINATION Gauges)
function(install_delivered_library target)
  cmake_parse_arguments(D "" "WINDOWS_DESTINATION" "" ${ARGN})
  if(NOT WIN32)
    install(TARGETS ${target} LIBRARY DESTINATION ${GAUGE_INSTALL_MODULE_DIR})
    return()
  endif()
  # Made after every link, so the files the packages hold are those the build checks.
  set(file_name $<TARGET_FILE_NAME:${target}>)
  set(stripped ${CMAKE_BINARY_DIR}/stripped/${file_name})
  set(debug ${CMAKE_BINARY_DIR}/debug/${file_name}.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/stripped ${CMAKE_BINARY_DIR}/debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug} $<TARGET_FILE:${target}> ${stripped}
    VERBATIM)
  install(FILES ${stripped} DESTINATION ${D_WINDOWS_DESTINATION} COMPONENT gauges)
  install(FILES ${debug} DESTINATION ${D_WINDOWS_DESTINATION} COMPONENT debug)
endfunction()
