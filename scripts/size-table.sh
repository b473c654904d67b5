#!/usr/bin/env bash
# Prints the size table of the packages in the folder DIST, as README.md shows it between
# its "sizes" marks: each package's size with what it is, then the stripped .gau files'
# total in the simmer's zip and that of their debug files in the debug zip. KB and MB are
# 1000 and 1,000,000 bytes. scripts/release.sh writes it into README.md; the release test
# compares README.md's figures with those of the packages it makes.
#
#   size-table.sh DIST
set -euo pipefail
dist=${1:?usage: size-table.sh DIST}
cd "$dist"
shopt -s nullglob

# 1234 -> "1 KB"; 1234567 -> "1.23 MB".
size_text() { awk -v b="$1" 'BEGIN { if (b < 1000000) printf "%d KB", b / 1000 + 0.5; else printf "%.2f MB", b / 1000000 }'; }
# The total size of the files of a zip whose names match a pattern (an awk regular expression).
zip_total() { unzip -Zl "$1" | awk -v pattern="$2" '$NF ~ pattern { total += $4 } END { print total + 0 }'; }
what_it_is() {
  case "$1" in
    *-windows.zip) echo "for simmers: \`Gauges/\` with the nine \`.gau\` files, \`GaugeSound.dll\`, the navigation program \`gpsnav.exe\`, \`Gliders/\` with a ready \`GLIDER.QVD\` for every glider of the library, the \`panel.cfg\` lines of the glider, the glider with the audio variometer and the trainer (\`panel-glider.cfg.txt\`, \`panel-glider-audio.cfg.txt\`, \`panel-trainer.cfg.txt\`), \`guide.html\` with \`pictures/\` of every gauge, \`LICENSE\`, \`CHANGELOG.md\` and \`SHA256SUMS\`" ;;
    *-windows-debug.zip) echo "the debug information of those files (\`Gauges/*.gau.debug\`, \`GaugeSound.dll.debug\`), kept for crash reports" ;;
    *.tar.gz) echo "the panel host and \`gpsnav\` with the Linux modules, panels and scenarios, to unpack into a prefix" ;;
    *.deb) echo "the same for Debian, under \`/usr\`" ;;
  esac
}

packages=(glider-panel*-windows.zip glider-panel*-windows-debug.zip glider-panel*.tar.gz glider-panel*.deb)
simmers_zips=(glider-panel*-windows.zip)
debug_zips=(glider-panel*-windows-debug.zip)
[ ${#packages[@]} -eq 4 ] && [ ${#simmers_zips[@]} -eq 1 ] ||
  { echo "size-table.sh: $dist does not hold the four packages of one release" >&2; exit 1; }

echo "| file in \`dist/\` | size | what it is |"
echo "|---|---|---|"
for package in "${packages[@]}"; do
  echo "| \`$package\` | $(size_text "$(stat -c %s "$package")") | $(what_it_is "$package") |"
done
echo "| \`SHA256SUMS\` | | the packages' checksums |"
echo
echo "The nine \`.gau\` files go into the zip stripped: $(size_text "$(zip_total "${simmers_zips[0]}" '^Gauges/.*\.gau$')")" \
     "together; their debug files in the debug zip take $(size_text "$(zip_total "${debug_zips[0]}" '\.gau\.debug$')")."
