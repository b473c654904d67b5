# The warnings every target of the project compiles with, linked privately by each:
# with GAUGE_WERROR (on in CI) they are errors.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion)
if(GAUGE_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
