# The simmer's zip, glider-panel-<version>-windows.zip (component "gauges"), and the
# debug information of its modules, glider-panel-<version>-windows-debug.zip (component
# "debug"), made by CPack from the install rules. The stripped .gau files in Gauges/ and
# GaugeSound.dll are installed where they are declared (cmake/InstallLayout.cmake); here
# the guide with its pictures, gpsnav.exe, the panel.cfg lines, the licence, the changelog, and last
# the checksums of every file. The version is filled in, and the texts a simmer opens in
# Notepad or pastes into a panel.cfg get Windows line ends.
get_filename_component(native_build ${GAUGE_BITMAP_DIR} DIRECTORY)
set(GAUGE_GUIDE_PICTURE_DIR ${native_build}/guide-pictures CACHE PATH
  "The guide-pictures/ folder of a native build (it draws them)")

set(texts ${CMAKE_CURRENT_BINARY_DIR}/texts)
foreach(text guide.html panel-glider.cfg.txt panel-glider-audio.cfg.txt panel-trainer.cfg.txt ../LICENSE ../CHANGELOG.md)
  get_filename_component(name ${text} NAME)
  configure_file(${text} ${texts}/${name} @ONLY NEWLINE_STYLE CRLF)
endforeach()
install(FILES ${texts}/guide.html ${texts}/panel-glider.cfg.txt ${texts}/panel-glider-audio.cfg.txt
  ${texts}/panel-trainer.cfg.txt
  ${texts}/LICENSE ${texts}/CHANGELOG.md DESTINATION . COMPONENT gauges)
install(DIRECTORY ${GAUGE_GUIDE_PICTURE_DIR}/ DESTINATION pictures COMPONENT gauges
  FILES_MATCHING PATTERN "*.png")
# The navigation program, beside the guide, and the library of gliders its --polar reads.
install(TARGETS gpsnav RUNTIME DESTINATION . COMPONENT gauges)
install(FILES ${PROJECT_SOURCE_DIR}/gliders/gliders.csv DESTINATION Gliders COMPONENT gauges)
# The library's gliders as ready glider files, Gliders/NAME/GLIDER.QVD, made by the native build.
install(DIRECTORY ${native_build}/glider-files/ DESTINATION Gliders COMPONENT gauges)

# SHA256SUMS: "HASH  PATH" for every other file of the component, as sha256sum -c reads it
# (PATH with "/", which the guide's certutil example says).
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
  list(REMOVE_ITEM files SHA256SUMS)
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(SHA256 "${root}/${file}" sum)
    string(APPEND sums "${sum}  ${file}\r\n")
  endforeach()
  file(WRITE "${root}/SHA256SUMS" "${sums}")
]] COMPONENT gauges)

set(CPACK_PACKAGE_NAME ${GAUGE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL gauges debug)
set(CPACK_ARCHIVE_GAUGES_FILE_NAME ${GAUGE_PACKAGE_NAME}-${PROJECT_VERSION}-windows)
set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${GAUGE_PACKAGE_NAME}-${PROJECT_VERSION}-windows-debug)
include(CPack)
