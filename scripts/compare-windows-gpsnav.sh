#!/usr/bin/env bash
# gpsnav.exe under Wine against the Linux gpsnav: the NMEA of a flown scenario, read from
# a file, from UDP and from a COM port (a pseudo-terminal pair made by socat, the COM port
# mapped to one end in the Wine prefix), gives the same GPSNAV.QVD texts in the same
# order as the Linux program reading the file (its --record, one text a line); and
# --polar writes the same GLIDER.QVD.
#
#   compare-windows-gpsnav.sh LINUX_BUILD WINDOWS_BUILD
#
# LINUX_BUILD holds `panel` and navigation/gpsnav/gpsnav, WINDOWS_BUILD
# navigation/gpsnav/gpsnav.exe. Each second's sentences are sent once gpsnav has written
# the file for the second before (its record shows it), so a slow machine waits longer and
# never loses a datagram. Wine runs in the prefix compare-windows-probe.sh uses.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
usage="usage: compare-windows-gpsnav.sh LINUX_BUILD WINDOWS_BUILD"
linux_build=$(cd "${1:?$usage}" && pwd)
windows_build=$(cd "${2:?$usage}" && pwd)
gpsnav="$linux_build/navigation/gpsnav/gpsnav"
gpsnav_exe="$windows_build/navigation/gpsnav/gpsnav.exe"
for program in "$gpsnav" "$gpsnav_exe"; do [ -f "$program" ] || { echo "no $program"; exit 1; }; done
command -v socat >/dev/null || { echo "socat is not installed (scripts/install-deps.sh installs it)"; exit 1; }
. "$scripts/wine-prefix.sh" "$linux_build"

scratch=$(mktemp -d /tmp/windows-gpsnav.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$WINEPREFIX/dosdevices/com9"
  rm -rf "$scratch"
}
trap cleanup EXIT
status=0
fail() { echo "FAIL $*"; status=1; }

# The first two minutes of the cross-country flight, a second of sentences a file each.
head -n 30 "$scripts/../scenarios/cross-country.txt" | sed "s|^panel ../|panel $scripts/../|" >"$scratch/flight.txt"
echo "run 1:50" >>"$scratch/flight.txt"
"$linux_build/panel" run "$scratch/flight.txt" -q --out "$scratch/run" --modules "$linux_build/modules" \
  --nmea "$scratch/flight.nmea" >/dev/null || { echo "FAIL: the scenario's run failed"; exit 1; }
awk -v dir="$scratch/seconds" 'BEGIN { n = 0 } /^\$PGRMZ/ { n++ } { print > sprintf("%s.%04d", dir, n) }' "$scratch/flight.nmea"
goal=52.326812033,5.923900000,150  # the scenario's goal, 30 km north of Terlet

"$gpsnav" --file "$scratch/flight.nmea" --goal $goal --folder "$scratch" --record "$scratch/linux.csv" -q
fixes=$(grep -c '^[0-9]' "$scratch/linux.csv")
[ "$fixes" -gt 200 ] || fail "the Linux gpsnav wrote $fixes texts for fixes"

# The texts written for fixes, without Windows' line ends.
texts() { tr -d '\r' <"$1" | grep '^[0-9]' || true; }
same_as_linux() {  # RECORD WHAT
  if [ "$(texts "$1")" = "$(texts "$scratch/linux.csv")" ]; then
    echo "ok   gpsnav.exe from $2: the $fixes texts of the Linux gpsnav"
  else
    fail "gpsnav.exe from $2 wrote other texts than the Linux gpsnav:"
    diff <(texts "$scratch/linux.csv") <(texts "$1") | head -5
  fi
}

# Until RECORD holds COUNT lines; a minute without them is a hang.
wait_for_lines() {
  local deadline=$((SECONDS + 60))
  while [ "$( (tr -d "\r" <"$1") 2>/dev/null | wc -l)" -lt "$2" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL no text from gpsnav.exe within a minute ($1)"; return 1; }
    sleep 0.05
  done
}

# SEND (a command reading a second from stdin) each second, once the one before is written.
feed_seconds() {  # RECORD SEND...
  local record=$1 lines=1
  shift
  wait_for_lines "$record" 1 || return 1
  for second in "$scratch"/seconds.*; do
    "$@" <"$second"
    lines=$((lines + $(grep -c '^\$GP\(RMC\|GGA\)' "$second" || true)))
    wait_for_lines "$record" "$lines" || return 1
  done
}

# From the file.
wine "$gpsnav_exe" --file "$scratch/flight.nmea" --goal $goal --folder "$scratch" --record "$scratch/file.csv" -q \
  >/dev/null 2>&1 || fail "gpsnav.exe --file failed"
same_as_linux "$scratch/file.csv" "a file"
[ "$(tr -d '\r' <"$scratch/file.csv" | tail -n 1)" = "-,0,0,0,0,0,0" ] || fail "gpsnav.exe left the file valid at the file's end"

# From UDP.
port=$((20000 + RANDOM % 20000))
wine "$gpsnav_exe" --udp $port --goal $goal --folder "$scratch" --record "$scratch/udp.csv" -q >/dev/null 2>&1 &
pids+=($!)
if feed_seconds "$scratch/udp.csv" socat -u - "UDP-SENDTO:127.0.0.1:$port"; then same_as_linux "$scratch/udp.csv" "UDP"; else status=1; fi
kill "${pids[-1]}" 2>/dev/null || true

# From a COM port: COM9 is one end of a pseudo-terminal pair, the sentences go in at the other.
socat pty,raw,echo=0,link="$scratch/sender" pty,raw,echo=0,link="$scratch/com9" &
pids+=($!)
for _ in $(seq 100); do [ -e "$scratch/com9" ] && break; sleep 0.05; done
ln -sf "$(readlink -f "$scratch/com9")" "$WINEPREFIX/dosdevices/com9"
wine "$gpsnav_exe" --serial COM9 --baud 4800 --goal $goal --folder "$scratch" --record "$scratch/com.csv" -q >/dev/null 2>&1 &
pids+=($!)
send_to_port() { cat >"$scratch/sender"; }
if feed_seconds "$scratch/com.csv" send_to_port; then same_as_linux "$scratch/com.csv" "COM9"; else status=1; fi

# The glider file with water ballast.
mkdir -p "$scratch/linux-glider" "$scratch/windows-glider"
library="$scripts/../gliders/gliders.csv"
"$gpsnav" --polar "LS-4" --ballast 100 --gliders "$library" --folder "$scratch/linux-glider" -q
wine "$gpsnav_exe" --polar "LS-4" --ballast 100 --gliders "$library" --folder "$scratch/windows-glider" -q >/dev/null 2>&1 ||
  fail "gpsnav.exe --polar failed"
if cmp -s "$scratch/linux-glider/GLIDER.QVD" "$scratch/windows-glider/GLIDER.QVD"; then
  echo "ok   gpsnav.exe --polar LS-4 --ballast 100: the Linux gpsnav's GLIDER.QVD"
else
  fail "gpsnav.exe --polar wrote another GLIDER.QVD than the Linux gpsnav"
fi

wineserver -k 2>/dev/null || true
exit $status
