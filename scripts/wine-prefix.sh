# Sourced by the scripts that run panel.exe under Wine: Debian's 32-bit Wine, quiet, in a
# prefix of its own under the Linux build folder, created on the first run and reused after.
#
#   . scripts/wine-prefix.sh LINUX_BUILD
command -v wine >/dev/null || { echo "wine is not installed (scripts/install-deps.sh installs it)"; exit 1; }
export WINEPREFIX="${1:?wine-prefix.sh needs the Linux build folder}/wineprefix" WINEDEBUG=-all WINEARCH=win32
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "creating the Wine prefix $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
  wineserver --wait
fi
