#!/usr/bin/env bash
# Holds the release to its sizes, each printed beside its budget (KB and MB are 1000 and
# 1,000,000 bytes):
#   - every .gau in the simmer's zip takes at most its bitmaps (as the native build drew
#     them) plus 160 KB; one over its budget is shown with its sections;
#   - the nine together take at most 1.9 MB;
#   - no program of the simmer's zip carries debug sections (they go into the debug zip);
#   - README.md's size table (scripts/size-table.sh, which scripts/release.sh writes into
#     it) gives every figure within 5 % of these packages'.
#
#   check-sizes.sh DIST VERSION LINUX_BUILD SOURCE_DIR
set -uo pipefail
usage="usage: check-sizes.sh DIST VERSION LINUX_BUILD SOURCE_DIR"
dist=$(cd "${1:?$usage}" && pwd)
version=${2:?$usage}
linux_build=$(cd "${3:?$usage}" && pwd)
source_dir=$(cd "${4:?$usage}" && pwd)
zip="$dist/glider-panel-$version-windows.zip"
debug_zip="$dist/glider-panel-$version-windows-debug.zip"
code_budget=160000
total_budget=1900000
status=0
fail() { echo "FAIL $*"; status=1; }
for file in "$zip" "$debug_zip"; do [ -f "$file" ] || { echo "FAIL no $file"; exit 1; }; done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" 'Gauges/*' -d "$scratch" || { echo "FAIL cannot unpack $zip"; exit 1; }

total=0
for gau in "$scratch"/Gauges/*.gau; do
  module=$(basename "$gau" .gau)
  size=$(stat -c %s "$gau")
  bitmaps=$(cat "$linux_build/bitmaps/$module"/*.bmp 2>/dev/null | wc -c)
  budget=$((bitmaps + code_budget))
  total=$((total + size))
  if [ "$size" -le "$budget" ]; then
    printf 'ok   %-22s %9d bytes, budget %9d (bitmaps %d + %d)\n' "$module.gau" "$size" "$budget" "$bitmaps" "$code_budget"
  else
    fail "$(printf '%-22s %9d bytes, over its budget %d (bitmaps %d + %d); its sections:' \
                   "$module.gau" "$size" "$budget" "$bitmaps" "$code_budget")"
    i686-w64-mingw32-size -A "$gau" | sed -n 's/^/       /; /^       \./p'
  fi
done
if [ "$total" -le "$total_budget" ]; then
  printf 'ok   the .gau files together %9d bytes, budget %d\n' "$total" "$total_budget"
else
  fail "$(printf 'the .gau files together %d bytes, over the budget %d' "$total" "$total_budget")"
fi

# The debug information goes into the debug zip, never into the simmer's: no program of
# the simmer's zip carries a debug section.
unzip -q "$zip" -d "$scratch/whole" || { echo "FAIL cannot unpack $zip"; exit 1; }
carriers=()
while IFS= read -r -d '' program; do
  sections=$(i686-w64-mingw32-objdump -h "$program")
  grep -q ' \.debug_' <<<"$sections" && carriers+=("${program#"$scratch/whole/"}")
done < <(find "$scratch/whole" -type f \( -name '*.gau' -o -name '*.dll' -o -name '*.exe' \) -print0)
if [ "${#carriers[@]}" -eq 0 ]; then
  echo "ok   no program of the simmer's zip carries debug sections; they are in the debug zip, $(stat -c %s "$debug_zip") bytes"
else
  fail "the simmer's zip holds programs with debug sections: ${carriers[*]}"
fi

# README's figures beside those of these packages, in the table's order.
figures() { grep -oE '[0-9]+(\.[0-9]+)? (KB|MB)' | awk '{ print $1 * ($2 == "MB" ? 1000000 : 1000) }'; }
readme_table=$(sed -n '/^<!-- sizes: /,/^<!-- end of the sizes -->/p' "$source_dir/README.md")
if [ -z "$readme_table" ]; then
  fail "README.md has no size table between <!-- sizes: ... --> and <!-- end of the sizes -->"
elif ! made_table=$("$source_dir/scripts/size-table.sh" "$dist"); then
  fail "scripts/size-table.sh cannot tell the sizes of $dist"
else
  paste <(figures <<<"$readme_table") <(figures <<<"$made_table") >"$scratch/figures"
  if [ "$(figures <<<"$readme_table" | wc -l)" != "$(figures <<<"$made_table" | wc -l)" ] ||
     ! awk '{ if ($1 < $2 * 0.95 || $1 > $2 * 1.05) exit 1 }' "$scratch/figures"; then
    fail "README.md's sizes are not within 5 % of the packages'; scripts/release.sh writes them anew. Made now:"
    echo "$made_table"
  else
    echo "ok   README.md's $(wc -l <"$scratch/figures") sizes are within 5 % of the packages'"
  fi
fi
exit $status
