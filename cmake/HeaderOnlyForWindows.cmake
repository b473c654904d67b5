# The header-only libraries panel.exe uses (CLI11 for its command line, nlohmann/json for
# its run summary) come from Debian's own packages; the cross compiler does not search the
# system's include folder, so their headers are copied into the build and offered under
# the same target names as natively.
function(offer_header_only target folder)
  find_path(header_root ${folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT header_root)
    message(FATAL_ERROR "The headers ${folder}/ are missing: install the Debian package (see scripts/install-deps.sh)")
  endif()
  set(copy ${CMAKE_BINARY_DIR}/header-only)
  file(COPY ${header_root}/${folder} DESTINATION ${copy})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${copy})
  unset(header_root CACHE)
endfunction()

offer_header_only(CLI11::CLI11 CLI)
offer_header_only(nlohmann_json::nlohmann_json nlohmann)
