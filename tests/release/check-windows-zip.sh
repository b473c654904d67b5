#!/usr/bin/env bash
# Checks the simmer's zip and its debug zip as they are downloaded:
#   - the zip holds exactly the files the guide lists, laid out as the simulator's folder,
#     and a glider file for every glider of the library;
#   - every .gau passes scripts/check-gau.sh (exports, machine, imports, and its bitmaps
#     those the native build drew) and carries no debug sections;
#   - every .gau and GaugeSound.dll carries a version resource with VERSION as file and
#     product version, the product's name, and as description the gauge's name as the
#     Linux module declares it (panel inspect);
#   - SHA256SUMS holds every other file, and each matches;
#   - the panel.cfg lines load as panels in our host (module and gauge names right) and
#     place the gauges as panels/ does; the texts (the guide too) have Windows line ends;
#     the guide names the version, its checksum example the file as SHA256SUMS names it,
#     and every picture it shows and file it links to is in the zip;
#   - the debug zip holds a debug file for every .gau and the DLL, which the stripped
#     file names in its .gnu_debuglink section.
#
#   check-windows-zip.sh DIST VERSION LINUX_BUILD SOURCE_DIR "MODULE..."
#
# MODULE... are the gauge modules' names without extension, separated by spaces ("QT.SM-008
# ostrand_adi"): the build's list of them (tests/release/CMakeLists.txt passes it).
set -uo pipefail
usage="usage: check-windows-zip.sh DIST VERSION LINUX_BUILD SOURCE_DIR \"MODULE...\""
dist=${1:?$usage}
version=${2:?$usage}
linux_build=$(cd "${3:?$usage}" && pwd)
source_dir=$(cd "${4:?$usage}" && pwd)
read -ra modules <<<"${5:?$usage}"
[ ${#modules[@]} -gt 0 ] || { echo "$usage"; exit 2; }
zip="$dist/glider-panel-$version-windows.zip"
debug_zip="$dist/glider-panel-$version-windows-debug.zip"
status=0
fail() { echo "FAIL $*"; status=1; }
for file in "$zip" "$debug_zip"; do [ -f "$file" ] || { echo "FAIL no $file"; exit 1; }; done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch/zip" && unzip -q "$debug_zip" -d "$scratch/debug" || { echo "FAIL cannot unpack"; exit 1; }
cd "$scratch/zip"

# The file list.
{
  printf '%s\n' CHANGELOG.md GaugeSound.dll LICENSE SHA256SUMS gpsnav.exe guide.html panel-glider.cfg.txt panel-glider-audio.cfg.txt \
    panel-trainer.cfg.txt
  for module in "${modules[@]}"; do printf 'Gauges/%s.gau\npictures/%s.png\n' "$module" "$module"; done
  echo Gliders/gliders.csv
  tail -n +2 "$source_dir/gliders/gliders.csv" | cut -d, -f1 | while IFS= read -r glider; do
    printf 'Gliders/%s/GLIDER.QVD\n' "$glider"
  done
} | sort >"$scratch/expected"
find . -type f | sed 's|^\./||' | sort >"$scratch/found"
if cmp -s "$scratch/expected" "$scratch/found"; then
  echo "ok   the zip holds $(wc -l <"$scratch/found") files as listed"
else
  fail "the zip's files differ from the list (< missing, > not expected):"
  diff "$scratch/expected" "$scratch/found" | grep '^[<>]'
fi

# The module check, and no debug information left in the files.
if scripts_out=$("$source_dir/scripts/check-gau.sh" Gauges "$linux_build/bitmaps"); then
  echo "ok   scripts/check-gau.sh passes every .gau"
else
  fail "scripts/check-gau.sh:"; echo "$scripts_out"
fi
for file in Gauges/*.gau GaugeSound.dll; do
  debug_sections=$(i686-w64-mingw32-objdump -h "$file" | awk '$2 ~ /^\.debug/ { print $2 }' | tr '\n' ' ')
  [ -z "$debug_sections" ] || fail "$file carries debug sections: $debug_sections"
  i686-w64-mingw32-nm "$file" 2>&1 | grep -q 'no symbols' || fail "$file carries a symbol table"
done

# "KEY=VALUE" for each string of a file's version resource (UTF-16 strings in the order
# key, value), then FIXED=the four 16-bit numbers of its fixed file version.
version_resource() {
  strings -el "$1" | awk '/^StringFileInfo$/ { on = 1; next } /^VarFileInfo$/ { on = 0 }
    on && /^(CompanyName|FileDescription|FileVersion|InternalName|LegalCopyright|OriginalFilename|ProductName|ProductVersion)$/ {
      key = $0; getline; print key "=" $0 }'
  # VS_FIXEDFILEINFO: the signature 0xFEEF04BD, the structure version, then the file version's high and low words.
  local offset
  offset=$(LC_ALL=C grep -obUaP '\xBD\x04\xEF\xFE' "$1" | head -n 1 | cut -d: -f1)
  [ -n "$offset" ] || return
  od -An -tu4 -j $((offset + 8)) -N 8 "$1" | awk '{ printf "FIXED=%d.%d.%d.%d\n", int($1 / 65536), $1 % 65536, int($2 / 65536), $2 % 65536 }'
}
check_version_resource() {  # FILE DESCRIPTION
  local resource
  resource=$(version_resource "$1")
  local expected=("FileVersion=$version" "ProductVersion=$version" "ProductName=Glider panel gauges"
                  "OriginalFilename=$(basename "$1")" "FileDescription=$2" "FIXED=$version.0")
  local missing=()
  for line in "${expected[@]}"; do grep -qxF "$line" <<<"$resource" || missing+=("$line"); done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "ok   $1: version $version, \"$2\""
  else
    fail "$1: the version resource lacks ${missing[*]}; it holds:"; echo "$resource"
  fi
}
for module in "${modules[@]}"; do
  gauge_name=$(ASAN_OPTIONS=detect_leaks=0 "$linux_build/panel" inspect "$linux_build/modules/$module.so" |
               sed -n 's/^ *"gauge_name": "\(.*\)",$/\1/p')
  check_version_resource "Gauges/$module.gau" "$gauge_name"
done
check_version_resource GaugeSound.dll "GaugeSound: the sound library of the trim position display"

# The checksums.
if [ "$(tr -d '\r' <SHA256SUMS | sed 's/^[0-9a-f]*  //' | sort)" = "$(grep -vx SHA256SUMS "$scratch/found")" ] &&
   sha256sum --quiet -c SHA256SUMS; then
  echo "ok   SHA256SUMS holds every other file, and they match"
else
  fail "SHA256SUMS does not hold or match every other file"
fi

# The glider files: the flight computer takes each.
refused=$(for file in Gliders/*/GLIDER.QVD; do
  ASAN_OPTIONS=detect_leaks=0 "$linux_build/panel" polar --check "$file" >/dev/null || echo "$file"
done)
[ -z "$refused" ] && echo "ok   the flight computer takes every glider file in Gliders/" ||
  fail "the flight computer would not take: $refused"

# The texts.
for text in guide.html panel-glider.cfg.txt panel-glider-audio.cfg.txt panel-trainer.cfg.txt LICENSE CHANGELOG.md; do
  [ "$(grep -c $'\r$' "$text")" = "$(wc -l <"$text")" ] || fail "$text has lines without Windows line ends"
done
for panel in glider glider-audio trainer; do
  if ! ASAN_OPTIONS=detect_leaks=0 "$linux_build/panel" render-panel "panel-$panel.cfg.txt" \
       --modules "$linux_build/modules" -o "$scratch/$panel.png" >/dev/null; then
    fail "panel-$panel.cfg.txt does not load as a panel"
  elif ! diff <(grep '^gauge' "$source_dir/panels/$panel.cfg") <(grep '^gauge' "panel-$panel.cfg.txt" | tr -d '\r'); then
    fail "panel-$panel.cfg.txt places the gauges otherwise than panels/$panel.cfg"
  else
    echo "ok   panel-$panel.cfg.txt loads and places the gauges as panels/$panel.cfg"
  fi
done
# The guide's checksum example: the file certutil is given, as SHA256SUMS names it.
example=$(grep -o 'certutil -hashfile [^ ]*' guide.html | head -n 1 | awk '{ print $3 }' | tr '\\' /)
if [ -z "$example" ] || ! grep -q "  $example"$'\r$' SHA256SUMS || ! grep -qF "<code>$example</code>" guide.html; then
  fail "guide.html's certutil example (${example:-none}) is not named in SHA256SUMS as the guide says"
fi
grep -q "<h1>Glider panel gauges $version</h1>" guide.html || fail "guide.html does not name version $version"
grep -q "@PROJECT_VERSION@" guide.html panel-*.cfg.txt && fail "a text still holds @PROJECT_VERSION@"
# Every picture the guide shows and every file it links to, beside it in the zip.
for target in $(grep -oE '(src|href)="[^"#:]+"' guide.html | sed 's/^[a-z]*="//; s/"$//'); do
  [ -f "$target" ] || fail "guide.html names $target, which the zip lacks"
done

# The debug zip, and each stripped file's link to its debug file.
for file in Gauges/*.gau GaugeSound.dll; do
  debug="$scratch/debug/$file.debug"
  if [ ! -f "$debug" ]; then
    fail "the debug zip lacks $file.debug"; continue
  fi
  i686-w64-mingw32-objdump -h "$debug" | grep -q '\.debug_info' || fail "$file.debug holds no .debug_info"
  # The section holds the debug file's name, a zero byte, padding and its CRC.
  read -r size offset < <(i686-w64-mingw32-objdump -h "$file" | awk '$2 == ".gnu_debuglink" { print $3, $6 }')
  link=""
  [ -z "${size:-}" ] || link=$(tail -c +$((16#$offset + 1)) "$file" | head -c $((16#$size)) | tr '\0' '\n' | head -n 1)
  [ "$link" = "$(basename "$file").debug" ] || fail "$file links to the debug file \"$link\""
done
[ $status -ne 0 ] || echo "ok   the debug zip holds the debug file each stripped file names"
exit $status
