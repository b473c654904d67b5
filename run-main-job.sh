#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: a simulated cross-country
# flight through the whole glider panel, into a fresh run folder under runs/ with its
# snapshots, trace.csv, the flight chart and a summary. Another scenario: give its file
# (a path from the folder you are in, or the name of one in scenarios/).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
case "${1:-}" in
  -h|--help)
    cat <<'USAGE'
usage: ./run-main-job.sh [SCENARIO]

Installs what flying needs, builds the panel program and the gauge modules in build/,
and flies SCENARIO (default: cross-country) into a fresh run folder under runs/:
trace.csv, the snapshots, the flight chart and a summary.

  SCENARIO   a scenario file (a path from the folder you are in), or the name of one
             in scenarios/ (cross-country, sweep-100km ...)

More: build/panel run --help, and scenarios/README.md for the scenario language.
USAGE
    exit 0 ;;
  -*)
    echo "run-main-job.sh: unknown option $1; usage: ./run-main-job.sh [SCENARIO] (--help says more)" >&2
    exit 2 ;;
esac
scenario="${1:-cross-country}"
# The scenario is found before anything is built: a path as the caller means it, else a
# name in scenarios/ ("cross-country" or "cross-country.txt").
if [ -f "$scenario" ]; then
  scenario="$(cd "$(dirname "$scenario")" && pwd)/$(basename "$scenario")"
elif [ "$(basename "$scenario")" = "$scenario" ] && [ -f "$here/scenarios/${scenario%.txt}.txt" ]; then
  scenario="$here/scenarios/${scenario%.txt}.txt"
else
  names=$(cd "$here/scenarios" && ls -- *.txt 2>/dev/null | sed 's/\.txt$//' | paste -sd, - | sed 's/,/, /g')
  echo "run-main-job.sh: no such scenario: $scenario (from $PWD); the scenarios in $here/scenarios are ${names:-none}" >&2
  exit 1
fi
cd "$here"
# Only what flying needs: no test frameworks, Wine, Chromium or Windows cross build.
scripts/install-deps.sh --flying
echo "building the panel program and the gauge modules in build/ (a first build takes a few minutes)…" >&2
scripts/build.sh --flying >/dev/null
# The progress bar goes to standard error when that is a terminal; the summary, which
# ends with the files written, to standard output. The run folder goes under runs/ here.
./build/panel run "$scenario"
