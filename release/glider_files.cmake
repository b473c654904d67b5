# The flight computer's glider file of every glider in the library, each in a folder of
# its own, glider-files/NAME/GLIDER.QVD in the native build folder, made by `panel polar`
# on every change of the library (the Windows package takes them from there).
set(GAUGE_GLIDER_FILE_DIR ${CMAKE_BINARY_DIR}/glider-files)
set(glider_library ${PROJECT_SOURCE_DIR}/gliders/gliders.csv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${glider_library})
file(STRINGS ${glider_library} glider_rows)
list(REMOVE_AT glider_rows 0)  # the header row
set(glider_commands "")
foreach(row IN LISTS glider_rows)
  string(REGEX REPLACE ",.*" "" glider "${row}")
  list(APPEND glider_commands
    COMMAND ${CMAKE_COMMAND} -E make_directory "${GAUGE_GLIDER_FILE_DIR}/${glider}"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:panel> polar "${glider}"
            -q -o "${GAUGE_GLIDER_FILE_DIR}/${glider}/GLIDER.QVD")
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/glider-files.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GAUGE_GLIDER_FILE_DIR}
  ${glider_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/glider-files.stamp
  DEPENDS panel ${glider_library}
  COMMENT "Making the glider file of every glider in the library"
  VERBATIM)
add_custom_target(glider_files ALL DEPENDS ${CMAKE_BINARY_DIR}/glider-files.stamp)
