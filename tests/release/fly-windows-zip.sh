#!/usr/bin/env bash
# Installs the simmer's zip as the guide says, into a fresh folder laid out as a simulator
# installation, and flies there with panel.exe under Wine standing in for the simulator:
#
#   SIM/panel.exe        the program (from the Windows build)
#   SIM/GaugeSound.dll   from the top of the zip, beside the program
#   SIM/Gauges/          the zip's .gau files
#
# panel.exe is given no --modules and Wine no WINEPATH: it finds the gauges in Gauges/
# beside itself, and the trim display finds GaugeSound.dll beside the program, as in the
# simulator. Checks that panel.exe --version names VERSION, that the trim display loads
# GaugeSound.dll from the program's folder, and that the scenario, flown from another
# folder on the zip's own panel.cfg lines for the glider, leaves the Linux trace byte for
# byte (GOLDEN_TRACE, gzipped, as tests/golden_trace_test.cpp checks the Linux host).
#
#   fly-windows-zip.sh ZIP VERSION WINDOWS_BUILD LINUX_BUILD SCENARIO GOLDEN_TRACE
set -uo pipefail
usage="usage: fly-windows-zip.sh ZIP VERSION WINDOWS_BUILD LINUX_BUILD SCENARIO GOLDEN_TRACE"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
zip=$(absolute "${1:?$usage}")
version=${2:?$usage}
windows_build=$(cd "${3:?$usage}" && pwd)
linux_build=$(cd "${4:?$usage}" && pwd)
scenario=$(absolute "${5:?$usage}")
golden=$(absolute "${6:?$usage}")
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
for file in "$zip" "$scenario" "$golden"; do [ -f "$file" ] || { echo "FAIL no $file"; exit 1; }; done
. "$scripts/wine-prefix.sh" "$linux_build"
unset WINEPATH
status=0

scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
scratch=$(mktemp -d "$scratch_root/release-windows.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
sim="$scratch/Simulator"
mkdir -p "$sim" "$scratch/elsewhere"
unzip -q "$zip" -d "$scratch/package" || { echo "FAIL cannot unpack $zip"; exit 1; }
cp -r "$scratch/package/Gauges" "$scratch/package/GaugeSound.dll" "$sim"/
cp "$windows_build/panel.exe" "$sim"/
cd "$scratch/elsewhere"

# Wine prints CRLF line ends from a Windows program's text output.
said=$(wine "$sim/panel.exe" --version | tr -d '\r')
if [ "$said" = "panel $version" ]; then echo "ok   panel.exe --version: $said"; else echo "FAIL panel.exe --version: $said"; status=1; fi

# Wine's loader names each DLL it loads and where from.
loaded=$(WINEDEBUG=+loaddll wine "$sim/panel.exe" probe "$sim/Gauges/kx40_trim_display.gau" --frames 2 2>&1 >/dev/null |
         grep -i 'GaugeSound\.dll' | head -n 1)
sim_windows=$(winepath -w "$sim" 2>/dev/null)
if [ -n "$loaded" ] && grep -qiF "${sim_windows//\\/\\\\}\\\\GaugeSound.dll" <<<"$loaded"; then
  echo "ok   the trim display loads GaugeSound.dll beside the program"
else
  echo "FAIL the trim display did not load $sim_windows\\GaugeSound.dll: ${loaded:-nothing loaded}"; status=1
fi

# The scenario on the zip's own panel.cfg lines, with the gauges found in Gauges/.
sed 's|^panel .*|panel panel-glider.cfg.txt|' "$scenario" >"$scratch/package/flight.txt"
start=$SECONDS
if ! wine "$sim/panel.exe" run "$scratch/package/flight.txt" -q --out "$scratch/run" --workdir "$scratch/work" |
     tr -d '\r' >"$scratch/run.txt" || ! grep -q '^wrote .*trace\.csv' "$scratch/run.txt"; then
  echo "FAIL the flight under Wine failed:"; cat "$scratch/run.txt"; exit 1
fi
gunzip -c "$golden" >"$scratch/golden.csv" || { echo "FAIL cannot read $golden"; exit 1; }
if cmp -s "$scratch/golden.csv" "$scratch/run/trace.csv"; then
  echo "ok   the flight from the installed zip ($((SECONDS - start)) s under Wine) left the Linux trace byte for byte ($(wc -l <"$scratch/golden.csv") lines)"
else
  echo "FAIL the flight from the installed zip left another trace than the Linux one; the first differences:"
  awk -v tolerance=0 -f "$scripts/compare-outputs.awk" "$scratch/golden.csv" "$scratch/run/trace.csv" | head -n 20
  status=1
fi
exit $status
