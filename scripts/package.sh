#!/usr/bin/env bash
# Makes the release packages from finished builds with CPack, into the folder DIST:
#   from the Linux build     glider-panel-VERSION-linux-ARCH.tar.gz   (bin/, lib/, share/: unpack into a prefix)
#                            glider-panel_VERSION-1_ARCH.deb          (the same files under /usr)
#   from the Windows build   glider-panel-VERSION-windows.zip         (the simmer's package)
#                            glider-panel-VERSION-windows-debug.zip   (the debug information of its files)
# and SHA256SUMS of the packages; then lists them with their sizes. Packages left in
# DIST by an earlier run are removed first. scripts/release.sh builds and calls this.
#
#   package.sh DIST LINUX_BUILD [WINDOWS_BUILD]
set -euo pipefail
if [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
  sed -n '2,/^set -/{/^#/s/^# \{0,1\}//p}' "$0"
  exit 0
fi
usage="usage: package.sh DIST LINUX_BUILD [WINDOWS_BUILD]"
dist=${1:?$usage}
builds=("${2:?$usage}")
[ -z "${3:-}" ] || builds+=("$3")
for build in "${builds[@]}"; do
  [ -f "$build/CPackConfig.cmake" ] || { echo "package.sh: $build is no configured build (no CPackConfig.cmake)"; exit 1; }
done

mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
rm -f "$dist"/glider-panel[-_]*.{zip,tar.gz,deb} "$dist/SHA256SUMS"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for build in "${builds[@]}"; do
  log="$scratch/cpack.log"
  echo "packaging $build"
  # CPack stages in the scratch folder; only the packages move to DIST.
  if ! (cd "$build" && cpack -B "$scratch/packages") >"$log" 2>&1; then
    cat "$log"
    echo "package.sh: cpack failed in $build"
    exit 1
  fi
  mv "$scratch"/packages/*.{zip,tar.gz,deb} "$dist"/ 2>/dev/null || true
  rm -rf "$scratch/packages"
done

cd "$dist"
shopt -s nullglob
packages=(glider-panel[-_]*.{zip,tar.gz,deb})
[ ${#packages[@]} -gt 0 ] || { echo "package.sh: cpack made no package"; exit 1; }
sha256sum "${packages[@]}" >SHA256SUMS
echo "in $dist:"
for package in "${packages[@]}" SHA256SUMS; do
  printf '  %-44s %9s bytes\n' "$package" "$(stat -c %s "$package")"
done
