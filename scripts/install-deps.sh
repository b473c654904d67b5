#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the Windows cross build and the
# release packages need, skipping those already there. Works as root or as a user with sudo.
#   scripts/install-deps.sh           everything: the tests, the Windows modules, Wine, Chromium
#   scripts/install-deps.sh --flying  only what building the panel program and flying needs
set -euo pipefail

case "${1:-}" in
  "") only_flying=false ;;
  --flying) only_flying=true ;;
  *) echo "usage: scripts/install-deps.sh [--flying]" >&2; exit 2 ;;
esac

# The panel program, the Linux modules and their fonts; ALSA for the audio variometer.
packages=(
  cmake make g++ pkg-config
  libcairo2-dev libfreetype-dev fontconfig fonts-liberation fonts-dejavu-core
  nlohmann-json3-dev libcli11-dev libboost-dev libturbojpeg0-dev libasound2-dev
  # Geodesy on the WGS84 ellipsoid (the Windows build has its own solver).
  libgeographiclib-dev
)
if ! $only_flying; then
  # The tests and benchmarks, the browser test's Chromium and the Windows cross build.
  packages+=(
    binutils file
    libgtest-dev googletest libbenchmark-dev zlib1g-dev libcpp-httplib-dev libpng-dev
    chromium
    g++-mingw-w64-i686 binutils-mingw-w64-i686
    # gpsnav.exe under Wine reads a COM port that socat's pseudo-terminal pair stands in for.
    socat
    # The release packages: dpkg-shlibdeps names the .deb's dependencies; the tests unpack the
    # zip and run lintian over the .deb.
    dpkg-dev unzip lintian
    # The field's own readers of what we write: GeodSolve (positions), gpsdecode (NMEA)
    geographiclib-tools gpsd-clients
    # clang with libFuzzer and the sanitizers' runtimes, for the fuzz targets (scripts/fuzz.sh)
    clang libclang-rt-14-dev
  )
fi

# Wine runs panel.exe and the .gau files in the tests: Debian's 32-bit build, wine32,
# which needs the i386 architecture. It is installed apart, so that its failure is its own.
# Its ALSA driver plays the audio variometer's sound through the 32-bit ALSA library into
# the tests' paced ALSA output, which gcc-multilib builds 32-bit.
wine_packages=(wine wine32:i386 libasound2:i386 gcc-multilib)
$only_flying && wine_packages=()

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
# Node.js and npm drive the browser test; a machine that has them from elsewhere keeps those.
$only_flying || command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
missing_wine=()
for package in "${wine_packages[@]}"; do installed "$package" || missing_wine+=("$package"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_wine[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
if [ ${#missing_wine[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#missing_wine[@]} -gt 0 ]; then
  echo "Installing: ${missing_wine[*]}"
  if ! DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing_wine[@]}"; then
    echo "install-deps.sh: FAILED to install ${missing_wine[*]}; the Windows tests cannot run without Wine" >&2
    exit 1
  fi
fi
