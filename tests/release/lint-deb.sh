#!/usr/bin/env bash
# Lintian over the .deb of VERSION in DIST: an error fails; its warnings are printed, each
# a decision to keep or to mend.
#
#   lint-deb.sh DIST VERSION
set -uo pipefail
usage="usage: lint-deb.sh DIST VERSION"
dist=${1:?$usage}
version=${2:?$usage}
shopt -s nullglob
debs=("$dist/glider-panel_$version-"*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL no single .deb of $version in $dist"; exit 1; }
command -v lintian >/dev/null || { echo "FAIL no lintian (scripts/install-deps.sh installs it)"; exit 1; }
if lintian --fail-on error "${debs[0]}"; then
  echo "ok   lintian finds no error in $(basename "${debs[0]}")"
else
  echo "FAIL lintian finds errors in $(basename "${debs[0]}") (E: above)"
  exit 1
fi
