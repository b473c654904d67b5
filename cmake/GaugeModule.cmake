# A gauge folder builds two targets: its logic, a static library of everything but the
# records (the module and the gauge's tests link it), and the module itself, the records
# file linked with that library.
#
#   add_gauge_library(asi_logic SOURCES asi_callbacks.cpp)
#   add_gauge_module(TARGET asi MODULE QT.SM-008 GAUGE_NAME "Luchtsnelheidsmeter (300 km/u)"
#                    SOURCES asi_records.cpp LIBRARIES asi_logic
#                    ARTWORK asi_art BITMAPS_DECLARED_IN asi_geometry.h)
#
# add_gauge_module natively builds <module>.so for the host with its bitmaps in the
# .gauge_bitmaps section; with the MinGW toolchain file it builds <module>.gau with its
# bitmaps as BITMAP resources and a version resource. ARTWORK is the program that draws
# the bitmaps: `ARTWORK OUTDIR` writes OUTDIR/<id>.bmp for each bitmap id, in hexadecimal.
# A gauge's ids are those its geometry header declares (BITMAPS_DECLARED_IN, read by
# gauge_bitmap_ids below); the host's test fixtures list theirs (BITMAPS 1000 2000).
# GAUGE_NAME is the name of the gauge inside, as a panel.cfg line names it (the version
# resource's description): a module with one is delivered, installed and packaged, and
# joins the list of our gauge modules; the host's test fixtures have none.
#
# The list of our gauge modules is the target gauge_modules: it builds every delivered
# module, and its property MODULE_NAMES holds their file names without extension
# ("QT.SM-008"). A test or benchmark that loads our gauges names gauge_modules among its
# MODULES; a command that needs the names reads $<TARGET_PROPERTY:gauge_modules,MODULE_NAMES>,
# which is evaluated when the build is generated and so holds every gauge, wherever the
# reader and the gauges are declared.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsVersionResource.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/InstallLayout.cmake)

# Code that ends up inside a module: position independent, nothing visible but what the
# module exports, and (natively) unloadable, so a module loaded again starts afresh.
function(gauge_code_properties target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's unique symbols would keep a module in memory past dlclose; clang makes none.
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()

add_custom_target(gauge_modules)

# The bitmap ids a gauge's geometry header declares, as add_gauge_module takes them
# (hexadecimal digits, "200C"): one for each `constexpr uint32_t NAME_BITMAP = 0x...;`,
# and for an icon declared with `constexpr uint32_t NAME_PICTURES = n;` its n pictures, the
# first id + 3 k as the host finds them.
function(gauge_bitmap_ids out header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines REGEX "^constexpr uint32_t [A-Z0-9_]+_(BITMAP|PICTURES) = ")
  set(ids "")  # decimal
  foreach(line IN LISTS lines)
    if(line MATCHES "^constexpr uint32_t ([A-Z0-9_]+)_BITMAP = (0x[0-9A-Fa-f]+);")
      math(EXPR first_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" OUTPUT_FORMAT DECIMAL)
      list(APPEND ids ${first_${CMAKE_MATCH_1}})
    elseif(line MATCHES "^constexpr uint32_t ([A-Z0-9_]+)_PICTURES = ([0-9]+);")
      if(NOT DEFINED first_${CMAKE_MATCH_1})
        message(FATAL_ERROR "${header}: ${CMAKE_MATCH_1}_PICTURES comes with no ${CMAKE_MATCH_1}_BITMAP before it")
      endif()
      set(first ${first_${CMAKE_MATCH_1}})
      math(EXPR last "${first} + 3 * (${CMAKE_MATCH_2} - 1)")
      if(last GREATER first)
        math(EXPR second "${first} + 3")
        foreach(id RANGE ${second} ${last} 3)
          list(APPEND ids ${id})
        endforeach()
      endif()
    else()
      message(FATAL_ERROR "${header}: cannot read the bitmap declaration \"${line}\"")
    endif()
  endforeach()
  if(NOT ids)
    message(FATAL_ERROR "${header} declares no bitmap (constexpr uint32_t NAME_BITMAP = 0x...;)")
  endif()
  list(SORT ids COMPARE NATURAL)
  set(digits "")
  foreach(id IN LISTS ids)
    math(EXPR id "${id}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING ${id} 2 -1 id)
    string(TOUPPER ${id} id)
    list(APPEND digits ${id})
  endforeach()
  set(${out} ${digits} PARENT_SCOPE)
endfunction()

function(add_gauge_library target)
  cmake_parse_arguments(L "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  target_link_libraries(${target} PUBLIC gauge_frame ${L_LIBRARIES} PRIVATE project_warnings)
  gauge_code_properties(${target})
endfunction()

function(add_gauge_module)
  cmake_parse_arguments(G "" "TARGET;MODULE;GAUGE_NAME;ARTWORK;BITMAPS_DECLARED_IN" "SOURCES;BITMAPS;LIBRARIES" ${ARGN})
  if(G_BITMAPS_DECLARED_IN)
    gauge_bitmap_ids(G_BITMAPS ${CMAKE_CURRENT_SOURCE_DIR}/${G_BITMAPS_DECLARED_IN})
  endif()
  add_library(${G_TARGET} SHARED ${G_SOURCES})
  target_link_libraries(${G_TARGET} PRIVATE gauge_frame ${G_LIBRARIES} project_warnings)
  gauge_code_properties(${G_TARGET})
  set_target_properties(${G_TARGET} PROPERTIES
    OUTPUT_NAME ${G_MODULE} PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR})

  if(WIN32)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${G_MODULE}.rc)
    set(rc_text "")
    foreach(id ${G_BITMAPS})
      math(EXPR number "0x${id}" OUTPUT_FORMAT DECIMAL)
      set(rc_text "${rc_text}${number} BITMAP \"${GAUGE_BITMAP_DIR}/${G_MODULE}/${id}.bmp\"\n")
    endforeach()
    if(G_GAUGE_NAME)
      windows_version_resource(version_text FILE_NAME ${G_MODULE}.gau DESCRIPTION "${G_GAUGE_NAME}")
      set(rc_text "${rc_text}${version_text}")
    endif()
    file(WRITE ${rc} "${rc_text}")
    target_sources(${G_TARGET} PRIVATE ${rc} ${CMAKE_SOURCE_DIR}/frame/exports.def)
    set_target_properties(${G_TARGET} PROPERTIES SUFFIX ".gau")
    target_link_options(${G_TARGET} PRIVATE -static -static-libgcc -static-libstdc++)
  else()
    set(bitmap_dir ${CMAKE_BINARY_DIR}/bitmaps/${G_MODULE})
    set(bitmaps "")
    set(pack_args "")
    foreach(id ${G_BITMAPS})
      list(APPEND bitmaps ${bitmap_dir}/${id}.bmp)
      list(APPEND pack_args 0x${id}=${bitmap_dir}/${id}.bmp)
    endforeach()
    add_custom_command(OUTPUT ${bitmaps}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${bitmap_dir}
      # Fontconfig keeps caches to the end of the process; they are no leak of ours.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${G_ARTWORK}> ${bitmap_dir}
      DEPENDS ${G_ARTWORK}
      COMMENT "Drawing the bitmaps of ${G_MODULE}")
    set(pack ${CMAKE_CURRENT_BINARY_DIR}/${G_MODULE}.pack)
    add_custom_command(OUTPUT ${pack}
      COMMAND resource_pack ${pack} ${pack_args}
      DEPENDS ${bitmaps} resource_pack)
    add_custom_target(${G_TARGET}_bitmaps DEPENDS ${pack})
    add_dependencies(${G_TARGET} ${G_TARGET}_bitmaps)
    target_link_options(${G_TARGET} PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/frame/exports.map)
    # Under clang's sanitizers a module leaves their runtime to the program that loads it.
    if(NOT GAUGE_FUZZ)
      target_link_options(${G_TARGET} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${G_TARGET} APPEND PROPERTY LINK_DEPENDS ${pack} ${CMAKE_SOURCE_DIR}/frame/exports.map)
    # The bitmaps travel in a section of their own, loaded by no one and named by no symbol.
    add_custom_command(TARGET ${G_TARGET} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --add-section .gauge_bitmaps=${pack}
              --set-section-flags .gauge_bitmaps=noload,readonly $<TARGET_FILE:${G_TARGET}>)
  endif()
  if(G_GAUGE_NAME)
    install_delivered_library(${G_TARGET} WINDOWS_DESTINATION ${GAUGE_WINDOWS_GAUGES_DIR})
    add_dependencies(gauge_modules ${G_TARGET})
    set_property(TARGET gauge_modules APPEND PROPERTY MODULE_NAMES ${G_MODULE})
  endif()
endfunction()
