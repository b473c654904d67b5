#!/usr/bin/env bash
# Flies tests/sound/first-climb.txt in real time with the audio variometer on, its sound
# going to a file through ALSA's file output (standing on our paced output, which plays in
# real time into nothing, as a sound card would), and measures what was played against the
# run's trace with sound_measure. Then flies it again as fast as it
# goes and checks that no more sound came out than the real time allowed.
#
#   measure-sound.sh LINUX_BUILD                  the native panel and .so modules
#   measure-sound.sh LINUX_BUILD WINDOWS_BUILD    panel.exe and the .gau modules under Wine
#
# LINUX_BUILD holds panel, modules/, tests/sound_measure and the paced output
# (tests/libasound_module_pcm_paced.so, 32-bit in tests/i386/ for Wine); the runs go to
# LINUX_BUILD/sound-measure-linux or -windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: measure-sound.sh LINUX_BUILD [WINDOWS_BUILD]"
linux_build=$(cd "${1:?$usage}" && pwd)
windows_build=${2:+$(cd "$2" && pwd)}
scenario="$here/first-climb.txt"

side=linux
paced="$linux_build/tests/libasound_module_pcm_paced.so"
if [ -n "$windows_build" ]; then
  side=windows
  paced="$linux_build/tests/i386/libasound_module_pcm_paced.so"
fi
[ -f "$paced" ] || { echo "no $paced"; exit 1; }
out="$linux_build/sound-measure-$side"
rm -rf "$out"
mkdir -p "$out"
scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
scratch=$(mktemp -d "$scratch_root/sound-measure.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# ALSA's default output for these runs: a file of what is played, paced in real time. (On
# ALSA's null output, which takes everything at once, Wine's driver would fill in silence
# ever and again, as it does for a card that has run dry.)
export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$out/asoundrc"
use_sound_file() {  # SOUND_FILE UNDERRUN_LOG
  printf 'pcm_type.paced { lib "%s" }\npcm.!default { type file slave.pcm { type paced log "%s" } file "%s" format "raw" }\n' \
    "$paced" "$2" "$1" >"$out/asoundrc"
}

if [ -n "$windows_build" ]; then
  . "$here/../../scripts/wine-prefix.sh" "$linux_build"
  export WINEPATH="$windows_build/modules"
  # Wine plays through ALSA (no PulseAudio here to prefer).
  wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null 2>&1
  fly() {  # RUN_FOLDER [OPTIONS...]
    local folder=$1
    shift
    wine "$windows_build/panel.exe" run "$scenario" -q --force --out "$folder" --modules "$windows_build/modules" \
      --workdir "$scratch/$(basename "$folder")" "$@" | tr -d '\r'
  }
else
  fly() {
    local folder=$1
    shift
    "$linux_build/panel" run "$scenario" -q --force --out "$folder" --modules "$linux_build/modules" \
      --workdir "$scratch/$(basename "$folder")" "$@"
  }
fi

use_sound_file "$out/real-time.raw" "$out/real-time-underruns.txt"
start=$(date +%s%N)
fly "$out/real-time" --real-time >"$out/real-time.txt" || { echo "FAIL: the real-time run failed"; cat "$out/real-time.txt"; exit 1; }
echo "$side: flew the first climb in real time in $(( ($(date +%s%N) - start) / 1000000 )) ms"
"$linux_build/tests/sound_measure" "$out/real-time/trace.csv" "$out/real-time.raw" "$out/real-time-underruns.txt"

# As fast as it goes: only the sound the real time had room for, the rest dropped.
use_sound_file "$out/fast.raw" "$out/fast-underruns.txt"
start=$(date +%s%N)
fly "$out/fast" >"$out/fast.txt" || { echo "FAIL: the fast run failed"; cat "$out/fast.txt"; exit 1; }
wall_ms=$(( ($(date +%s%N) - start) / 1000000 ))
played_ms=0
[ -f "$out/fast.raw" ] && played_ms=$(( $(stat -c %s "$out/fast.raw") * 1000 / 2 / 44100 ))
echo "$side: flew it as fast as it goes in $wall_ms ms, which played $played_ms ms of sound"
if [ "$played_ms" -gt $((wall_ms + 250)) ]; then
  echo "FAIL: more sound than the real time had room for"
  exit 1
fi
