#!/usr/bin/env bash
# Makes a release: builds what is missing (scripts/build.sh: the native build in build/ and
# the Windows cross build in build-win/), then every package into dist/, made anew:
#
#   glider-panel-VERSION-windows.zip         for simmers: the stripped .gau files in Gauges/,
#                                            GaugeSound.dll, the panel.cfg lines, the guide with
#                                            its pictures, LICENSE, CHANGELOG.md and SHA256SUMS
#   glider-panel-VERSION-windows-debug.zip   the debug information of those files, for crash reports
#   glider-panel-VERSION-linux-x86_64.tar.gz the panel host with the Linux modules, to unpack into a prefix
#   glider-panel_VERSION-1_amd64.deb         the same for Debian, under /usr
#   SHA256SUMS                               the packages' checksums
#
# and writes their sizes into README.md's table (scripts/size-table.sh).
#
# VERSION is the one in CMakeLists.txt's project(); CHANGELOG.md must have its entry.
# `ctest -R release` in build/ then checks the packages as a user gets them.
set -euo pipefail
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: release.sh (it takes no arguments; --help tells what it does)"; exit 2; }
cd "$(dirname "$0")/.."

# A release is built as CI builds: warnings are errors.
GAUGE_WERROR=${GAUGE_WERROR:-ON} scripts/build.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
[ -n "$version" ] || { echo "release.sh: no project version in build/CMakeCache.txt"; exit 1; }
grep -q "^## \[$version\] - [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}" CHANGELOG.md ||
  { echo "release.sh: CHANGELOG.md has no entry \"## [$version] - YYYY-MM-DD\" for version $version"; exit 1; }

echo "making the packages of version $version"
rm -rf dist
scripts/package.sh dist build build-win

# README.md's size table: the lines between its marks, made anew from dist/.
table=$(scripts/size-table.sh dist)
SIZE_TABLE="$table" awk '
  /^<!-- end of the sizes -->/ { print ENVIRON["SIZE_TABLE"]; inside = 0 }
  !inside { print }
  /^<!-- sizes: / { inside = 1 }' README.md >README.md.new
mv README.md.new README.md
echo "README.md: the size table of dist/ written"
