#!/usr/bin/env bash
# The rooms of the host, the navigation program and the frame, and what each may include:
# fails, naming FILE:LINE, when a file includes a project header from a room it may not
# use, or sits in a folder that no room holds. A room's tests (its tests/ folder) may use
# anything. Run by ctest (layer_check); a new room gets its line here and in
# ARCHITECTURE.md.
#   scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

core="host/core/base host/core/module host/core/elements host/core/panel"
host_below_cli="$core host/flightdata navigation host/sim host/render host/reading host/charts host/run host/scenario host/replay host/study"
# Each room: the rooms it may include from, itself among them. Dependencies run one way,
# from the top of this table down.
declare -A may_use=(
  [host/cli]="frame $host_below_cli host/server host/cli"
  [host/server]="frame $host_below_cli host/server"
  [host/replay]="frame $core host/flightdata navigation host/sim host/render host/reading host/charts host/run host/scenario host/replay"
  [host/study]="frame $core host/sim host/render host/reading host/charts host/run host/scenario host/study"
  [host/scenario]="frame $core host/flightdata navigation host/sim host/reading host/charts host/run host/scenario"
  [host/run]="frame $core host/flightdata navigation host/sim host/reading host/run"
  [host/charts]="frame $core host/sim host/render host/reading host/charts"
  [host/reading]="frame $core host/sim host/reading"
  [host/render]="frame $core host/render"
  [host/sim]="frame $core host/flightdata navigation host/sim"
  [navigation/gpsnav]="frame host/flightdata navigation host/sim navigation/gpsnav"
  [navigation]="frame host/flightdata navigation"
  [host/flightdata]="frame host/flightdata"
  [host/core/panel]="frame host/core/base host/core/module host/core/elements host/core/panel"
  [host/core/elements]="frame host/core/base host/core/module host/core/elements"
  [host/core/module]="frame host/core/base host/core/module"
  [host/core/base]="frame host/core/base"
  [frame]="frame"
)

room=""
room_of() {  # sets room to the longest room that holds the path, or empty
    room=""
    local candidate
    for candidate in "${!may_use[@]}"; do
        if [[ $1 == "$candidate"/* && ${#candidate} -gt ${#room} ]]; then room=$candidate; fi
    done
}

faults=0
while IFS= read -r -d '' file; do
    room_of "$file"
    if [ -z "$room" ]; then
        echo "$file: in no room of scripts/check-layers.sh"
        faults=$((faults + 1))
        continue
    fi
    from=$room
    allowed=" ${may_use[$from]} "
    while IFS=: read -r line target; do
        # A bare name is the file's own folder; a path whose first folder is not the
        # project's is a library's.
        [[ $target == */* && -d ${target%%/*} ]] || continue
        room_of "$target"
        if [[ -z $room || $allowed != *" $room "* ]]; then
            echo "$file:$line: $from may not include \"$target\" (${room:-no room})"
            faults=$((faults + 1))
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find frame host navigation -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) \
         -not -path '*/tests/*' -print0 2>/dev/null)

if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) across the rooms' rules"
    exit 1
fi
echo "every include keeps to its room's rules"
