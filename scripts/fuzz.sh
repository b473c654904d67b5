#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz: libFuzzer, clang, ASan and UBSan) in build-fuzz/
# and fuzzes them, each starting from its corpus in tests/fuzz/corpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
Usage: scripts/fuzz.sh [--seconds S] [--runs N] [--keep] [TARGET ...]

Builds the fuzz targets in build-fuzz/ (clang, libFuzzer, ASan and UBSan) and fuzzes
each TARGET (every target when none is named) for S seconds, one after the other, with
one process each. Without options this is the regression run CI makes: every target
30 seconds from its corpus.

  --seconds S   fuzz each target S seconds (default 30)
  --runs N      stop each target after N inputs instead (and at most S seconds when
                --seconds is given too)
  --keep        keep the new inputs a session finds in build-fuzz/corpus/TARGET, and
                start from them again next time (without it they are thrown away)
  --list        name the targets and stop
  -h, --help    this text

A finding (a crash, a sanitizer report, a broken promise, an input that runs longer
than 10 s) stops that target; its input is written to build-fuzz/findings/TARGET/ and
the script exits 1 after the other targets. Reproduce one with
  build-fuzz/tests/fuzz/TARGET build-fuzz/findings/TARGET/crash-...
and, once mended, copy the input into tests/fuzz/corpus/TARGET/.
Environment: GAUGE_WERROR=ON makes warnings errors in the build.
TEXT
}

targets_all=(shared_file_lines_fuzz gauge_files_fuzz scenario_fuzz panel_config_fuzz bitmap_fuzz module_file_fuzz nmea_reader_fuzz cup_file_fuzz igc_fuzz replay_flight_fuzz)
seconds=""
runs=""
keep=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --runs) runs="${2:?--runs needs a number}"; shift 2 ;;
    --keep) keep=1; shift ;;
    --list) printf '%s\n' "${targets_all[@]}"; exit 0 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${targets_all[@]}")
for target in "${targets[@]}"; do
  [[ " ${targets_all[*]} " == *" $target "* ]] || { echo "fuzz.sh: no target $target (--list names them)" >&2; exit 2; }
done
for number in "$seconds" "$runs"; do
  [[ -z "$number" || "$number" =~ ^[0-9]+$ ]] || { echo "fuzz.sh: $number is no whole number" >&2; exit 2; }
done
[ -n "$seconds$runs" ] || seconds=30

jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGAUGE_FUZZ=ON -DGAUGE_BUILD_TESTS=OFF >/dev/null
fi
cmake -S . -B build-fuzz -DGAUGE_WERROR="${GAUGE_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# The gauges' folder on tmpfs where there is one: the flight computer rewrites its file every frame.
[ -d /dev/shm ] && export TMPDIR="${TMPDIR:-/dev/shm}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
passed=0
failed=0
for target in "${targets[@]}"; do
  findings="$PWD/build-fuzz/findings/$target"
  mkdir -p "$findings" build-fuzz/logs
  if [ "$keep" -eq 1 ]; then
    work="$PWD/build-fuzz/corpus/$target"
    mkdir -p "$work"
  else
    work=$(mktemp -d)
  fi
  options=(-timeout=10 -max_len=4096 -print_final_stats=1 "-artifact_prefix=$findings/")
  [ -n "$seconds" ] && options+=("-max_total_time=$seconds")
  [ -n "$runs" ] && options+=("-runs=$runs")
  [ -f "tests/fuzz/$target.dict" ] && options+=("-dict=tests/fuzz/$target.dict")
  # The gauges' panel and state live from one input to the next by design.
  [ "$target" = gauge_files_fuzz ] && options+=(-detect_leaks=0)
  log="build-fuzz/logs/$target.log"
  echo "fuzz: $target: ${seconds:+$seconds s}${seconds:+${runs:+, }}${runs:+$runs inputs} from tests/fuzz/corpus/$target (log: $log)"
  status=0
  "build-fuzz/tests/fuzz/$target" "${options[@]}" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  [ "$keep" -eq 1 ] || rm -rf "$work"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^stat::.*//; s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\2/p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
    echo "fuzz: $target: ${inputs:-?} inputs${took:+ in $took s}, no finding"
  else
    failed=$((failed + 1))
    echo "fuzz: $target: FINDING (exit $status); the input is in $findings/, the end of the log:" >&2
    tail -40 "$log" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
