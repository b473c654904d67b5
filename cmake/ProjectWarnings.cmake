# The warnings every target of the project compiles with, linked privately by each:
# with GAUGE_WERROR (on in CI) they are errors.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's -Wconversion takes in the sign conversions that GCC's leaves out; the fuzz
  # build (clang) warns about what the others do.
  target_compile_options(project_warnings INTERFACE -Wno-sign-conversion)
endif()
if(GAUGE_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
