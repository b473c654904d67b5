# The Windows version resource of a file we deliver: what Explorer shows under the file's
# properties (file version, product name and version, description, copyright), from the
# project's one version.
#
#   windows_version_resource(rc_text FILE_NAME QT.SM-008.gau
#                            DESCRIPTION "Luchtsnelheidsmeter (300 km/u)")
#
# sets rc_text to a VERSIONINFO block for a DLL, to be written into the target's .rc file.
set(GAUGE_PRODUCT_NAME "Glider panel gauges")
set(GAUGE_COPYRIGHT "Copyright (c) 2026 The glider panel gauges developers. MIT License.")

function(windows_version_resource out_var)
  cmake_parse_arguments(V "" "FILE_NAME;DESCRIPTION" "" ${ARGN})
  if(NOT V_FILE_NAME OR NOT V_DESCRIPTION)
    message(FATAL_ERROR "windows_version_resource needs FILE_NAME and DESCRIPTION")
  endif()
  # A double quote inside a resource string is written twice.
  string(REPLACE "\"" "\"\"" description "${V_DESCRIPTION}")
  set(numbers "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  # FILEOS 0x40004: 32-bit Windows; FILETYPE 2: a DLL. The strings are US English in
  # Unicode (040904B0), as the Translation entry says.
  set(${out_var} "1 VERSIONINFO
FILEVERSION ${numbers}
PRODUCTVERSION ${numbers}
FILEFLAGSMASK 0x3F
FILEFLAGS 0x0
FILEOS 0x40004
FILETYPE 0x2
FILESUBTYPE 0x0
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904B0\"
    BEGIN
      VALUE \"CompanyName\", \"The glider panel gauges developers\"
      VALUE \"FileDescription\", \"${description}\"
      VALUE \"FileVersion\", \"${PROJECT_VERSION}\"
      VALUE \"InternalName\", \"${V_FILE_NAME}\"
      VALUE \"LegalCopyright\", \"${GAUGE_COPYRIGHT}\"
      VALUE \"OriginalFilename\", \"${V_FILE_NAME}\"
      VALUE \"ProductName\", \"${GAUGE_PRODUCT_NAME}\"
      VALUE \"ProductVersion\", \"${PROJECT_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x409, 1200
  END
END
" PARENT_SCOPE)
endfunction()
