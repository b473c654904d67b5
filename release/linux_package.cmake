# What `cmake --install` puts beside the modules on Linux (cmake/InstallLayout.cmake): the
# panel program with its library, gpsnav, the panels, the scenarios and the documents; and the
# packages CPack makes of them: a .tar.gz to unpack into any prefix, and a .deb for /usr
# with its dependencies declared. An installed `panel` finds its library through a
# run path relative to itself, and everything else by its own folder.
set_target_properties(panel PROPERTIES INSTALL_RPATH "$ORIGIN/../${GAUGE_INSTALL_LIB_DIR}")
install(TARGETS panel RUNTIME DESTINATION ${GAUGE_INSTALL_BIN_DIR})
install(TARGETS panel_core LIBRARY DESTINATION ${GAUGE_INSTALL_LIB_DIR})
# The navigation program that writes GPSNAV.QVD from a simulator's NMEA.
set_target_properties(gpsnav PROPERTIES INSTALL_RPATH "$ORIGIN/../${GAUGE_INSTALL_LIB_DIR}")
install(TARGETS gpsnav RUNTIME DESTINATION ${GAUGE_INSTALL_BIN_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/panels/ DESTINATION ${GAUGE_INSTALL_DATA_DIR}/panels
  FILES_MATCHING PATTERN "*.cfg")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenarios/ DESTINATION ${GAUGE_INSTALL_DATA_DIR}/scenarios
  FILES_MATCHING PATTERN "*.txt" PATTERN "README.md")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/gliders/ DESTINATION ${GAUGE_INSTALL_DATA_DIR}/gliders
  FILES_MATCHING PATTERN "*.csv" PATTERN "README.md")

# The documents under Debian's names: the licence as copyright, our changelog as
# changelog.gz, and the package's own changelog.Debian.gz, dated as CHANGELOG.md dates
# this version. Compressed without a time stamp, so the same text gives the same file.
set(GAUGE_DEVELOPERS "The glider panel gauges developers")
# The project's own address, named after the package; the one place it is set.
set(GAUGE_PACKAGE_CONTACT "${GAUGE_DEVELOPERS} <maintainers@${GAUGE_PACKAGE_NAME}.org>"
  CACHE STRING "The packages' maintainer, as Debian's Maintainer field names one")
set(debian_revision 1)
set(docs ${CMAKE_CURRENT_BINARY_DIR}/doc)
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(changelog MATCHES "\n## \\[${version_pattern}\\] - ([0-9]+-[0-9]+-[0-9]+)")
  execute_process(COMMAND date -u -R -d ${CMAKE_MATCH_1} OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  message(WARNING "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - DATE\" for this version")
  execute_process(COMMAND date -u -R OUTPUT_VARIABLE release_date OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
configure_file(changelog.Debian.in ${docs}/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${docs}/changelog.Debian OUTPUT_FILE ${docs}/changelog.Debian.gz)
execute_process(COMMAND gzip -9nc INPUT_FILE ${PROJECT_SOURCE_DIR}/CHANGELOG.md OUTPUT_FILE ${docs}/changelog.gz)
install(FILES ${docs}/changelog.gz ${docs}/changelog.Debian.gz DESTINATION ${GAUGE_INSTALL_DOC_DIR})
# The installed user's README: bare names and where the files are, not the developer's
# README with its build/ and scripts/.
install(FILES README.installed.md DESTINATION ${GAUGE_INSTALL_DOC_DIR} RENAME README.md)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${GAUGE_INSTALL_DOC_DIR} RENAME copyright)

set(CPACK_PACKAGE_NAME ${GAUGE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${GAUGE_DEVELOPERS})
set(CPACK_PACKAGE_CONTACT ${GAUGE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "panel host for glider flight-simulator gauges")
set(CPACK_PACKAGE_DESCRIPTION
  "The panel program loads the glider panel's gauge modules without the
simulator, flies scripted glider flights through them, draws them, clicks
them and shows them live in a browser. It comes with the nine gauge modules
built for Linux, the glider and trainer panels and a cross-country scenario.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PACKAGE_FILE_NAME ${GAUGE_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries' packages from dpkg-shlibdeps; the fonts the gauges' texts are drawn in
# are loaded through fontconfig, so named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)
