#!/usr/bin/env bash
# Builds the host, the tools, the tests and every gauge module natively in build/, then
# the same modules as 32-bit Windows .gau files in build-win/ (their bitmaps come from build/).
#   scripts/build.sh           everything
#   scripts/build.sh --flying  the panel program and the Linux modules in build/, no tests
#                              (unless build/ has them) and no Windows modules
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
  "") only_flying=false ;;
  --flying) only_flying=true ;;
  *) echo "usage: scripts/build.sh [--flying]" >&2; exit 2 ;;
esac

# GAUGE_WERROR=ON (as the tests, CI and releases build) makes every warning an error.
# The flag is on every compile line, so switching it rebuilds everything: unless it is
# given, a build folder keeps the setting it has, and a new one starts with ON, so that
# the main job, the tests and a release share build/ without rebuilding it.
werror_for() {  # the -D option for a build folder, or nothing to keep its setting
  if [ -n "${GAUGE_WERROR:-}" ]; then
    werror=(-DGAUGE_WERROR="$GAUGE_WERROR")
  elif grep -q "^GAUGE_WERROR:" "$1/CMakeCache.txt" 2>/dev/null; then
    werror=()
  else
    werror=(-DGAUGE_WERROR=ON)
  fi
}
werror_for build
if $only_flying; then
  # A build/ that a full build made keeps its tests (the machine has what they need).
  tests=()
  grep -q "^GAUGE_BUILD_TESTS:BOOL=ON" build/CMakeCache.txt 2>/dev/null || tests=(-DGAUGE_BUILD_TESTS=OFF)
  cmake -S . -B build "${werror[@]}" "${tests[@]}" >/dev/null
  cmake --build build -j "$jobs"
  exit 0
fi
cmake -S . -B build "${werror[@]}" -DGAUGE_BUILD_TESTS=ON -DGAUGE_WINDOWS_MODULES="$PWD/build-win/modules" >/dev/null
cmake --build build -j "$jobs"
werror_for build-win
toolchain=()
[ -f build-win/CMakeCache.txt ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake)
cmake -S . -B build-win "${toolchain[@]}" "${werror[@]}" -DGAUGE_BITMAP_DIR="$PWD/build/bitmaps" >/dev/null
cmake --build build-win -j "$jobs"
