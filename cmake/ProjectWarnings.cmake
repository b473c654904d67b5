# The warnings every target of the project compiles with, linked privately by each:
# with GAUGE_WERROR (on in CI) they are errors.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's -Wconversion takes in the sign conversions that GCC's leaves out; the fuzz
  # build (clang) warns about what the others do.
  target_compile_options(project_warnings INTERFACE -Wno-sign-conversion)
endif()
if(GAUGE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC's flow analysis sees the sanitizers' checks as paths on which Boost.Beast's
  # optionals are unset; the warning is sound in the plain build, which keeps it.
  target_compile_options(project_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(GAUGE_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
