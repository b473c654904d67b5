# The guide's picture of every gauge, drawn by our renderer into guide-pictures/ in the
# native build folder on every build (the Windows package takes them from there). The
# flight computer starts switched off and `panel render` cannot press its power knob, so
# a scenario switches it on with its buttons and snapshots it.
set(GAUGE_GUIDE_PICTURE_DIR ${CMAKE_BINARY_DIR}/guide-pictures)
# Fontconfig keeps caches to the end of the process; they are no leak of ours.
set(quiet_leaks ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
set(guide_pictures "")

# guide_picture(TARGET MODULE RENDER_OPTIONS...): MODULE.png as `panel render` draws it.
macro(guide_picture target module)
  add_custom_command(OUTPUT ${GAUGE_GUIDE_PICTURE_DIR}/${module}.png
    COMMAND ${quiet_leaks} $<TARGET_FILE:panel> render $<TARGET_FILE:${target}> ${ARGN}
            -o ${GAUGE_GUIDE_PICTURE_DIR}/${module}.png
    DEPENDS panel ${target}
    COMMENT "Drawing the guide's picture of ${module}")
  list(APPEND guide_pictures ${GAUGE_GUIDE_PICTURE_DIR}/${module}.png)
endmacro()

guide_picture(vario QT.VRX-80 --set 0x41=384 --frames 180)                       # climbing 1.5 m/s
guide_picture(audiovario QT.TON-01 --frames 18)                                  # switched off, as it loads
guide_picture(comradio QT.COM-002 --frames 18)                                   # as the panel opens
guide_picture(altimeter QT.HM-007 --set 0x14F=2 --set 0x4A=1250 --frames 18)     # 1250 m
guide_picture(asi QT.SM-008 --set 0x3D=54 --frames 18)                           # 100 km/h
guide_picture(adi ostrand_adi --set 0x4E=5 --set 0x50=-20 --frames 18)           # nose 5 up, 20 bank
guide_picture(trimhandle QT.TR-010 --set 0x13F=3000 --frames 18)
guide_picture(trimdisplay kx40_trim_display --set 0x30F=0.25 --set 0x313=-0.2 --set 0x311=0.15 --frames 18)

set(flight_computer_run ${CMAKE_CURRENT_BINARY_DIR}/flight-computer-picture)
add_custom_command(OUTPUT ${GAUGE_GUIDE_PICTURE_DIR}/QT.T-KOR.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${flight_computer_run}
  COMMAND ${quiet_leaks} $<TARGET_FILE:panel> run ${CMAKE_CURRENT_SOURCE_DIR}/flight-computer-picture.txt
          -q -o ${flight_computer_run} --modules ${GAUGE_MODULE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${flight_computer_run}/QT.T-KOR.png ${GAUGE_GUIDE_PICTURE_DIR}/QT.T-KOR.png
  DEPENDS panel flightcomputer flight-computer-picture.txt flight-computer-picture.cfg
  COMMENT "Drawing the guide's picture of QT.T-KOR")
list(APPEND guide_pictures ${GAUGE_GUIDE_PICTURE_DIR}/QT.T-KOR.png)

add_custom_target(guide_pictures ALL DEPENDS ${guide_pictures})
