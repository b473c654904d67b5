#!/usr/bin/env bash
# Installs the Linux packages as a user would and flies with the installed panel:
#   - the .tar.gz unpacked into a temporary prefix, which is then moved elsewhere, so that
#     nothing may lean on the build tree or on where it was unpacked;
#   - files only in the prefix's bin/, lib/glider-panel/, share/glider-panel/ and
#     share/doc/glider-panel/, whose README speaks of none of the source tree's folders;
#     the program's run path relative to itself;
#   - from another folder: `panel --version` names VERSION, `panel run cross-country` by
#     its bare name leaves the Linux trace byte for byte (GOLDEN_TRACE, gzipped), and
#     `panel render-panel trainer` draws the trim display, which loads
#     libGaugeSound.so from beside the installed modules;
#   - the .deb: every file under /usr, the same files as the .tar.gz, and its Depends
#     naming the libraries' packages and the fonts;
#   - `cmake --install LINUX_BUILD --prefix DIR`, the command for a build from source,
#     lays out the same files.
#
#   install-linux-package.sh DIST VERSION GOLDEN_TRACE LINUX_BUILD
set -uo pipefail
usage="usage: install-linux-package.sh DIST VERSION GOLDEN_TRACE LINUX_BUILD"
dist=$(cd "${1:?$usage}" && pwd)
version=${2:?$usage}
golden=$(cd "$(dirname "${3:?$usage}")" && pwd)/$(basename "$3")
linux_build=$(cd "${4:?$usage}" && pwd)
shopt -s nullglob
tarballs=("$dist/glider-panel-$version-linux-"*.tar.gz)
debs=("$dist/glider-panel_$version-"*.deb)
[ ${#tarballs[@]} -eq 1 ] && [ ${#debs[@]} -eq 1 ] || { echo "FAIL no single .tar.gz and .deb of $version in $dist"; exit 1; }
status=0
fail() { echo "FAIL $*"; status=1; }
# Fontconfig keeps caches to the end of the process; under the sanitizers they are no leak of ours.
export ASAN_OPTIONS=detect_leaks=0

scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
scratch=$(mktemp -d "$scratch_root/release-linux.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/unpacked" "$scratch/elsewhere"
tar -xzf "${tarballs[0]}" -C "$scratch/unpacked" --strip-components=1 || { echo "FAIL cannot unpack ${tarballs[0]}"; exit 1; }
mv "$scratch/unpacked" "$scratch/prefix"
prefix="$scratch/prefix"

# The layout.
outside=$(cd "$prefix" && find . -type f | sed 's|^\./||' |
          grep -vE '^(bin/|lib/glider-panel/|share/glider-panel/|share/doc/glider-panel/)')
[ -z "$outside" ] || fail "files outside the layout: $outside"
for file in bin/panel bin/gpsnav lib/glider-panel/libpanel_core.so lib/glider-panel/modules/libGaugeSound.so \
            share/glider-panel/panels/glider.cfg share/glider-panel/scenarios/cross-country.txt \
            share/doc/glider-panel/copyright; do
  [ -f "$prefix/$file" ] || fail "the package lacks $file"
done
readme="$prefix/share/doc/glider-panel/README.md"
if [ ! -f "$readme" ]; then
  fail "the package lacks share/doc/glider-panel/README.md"
elif grep -nE '(^|[ `(])(build|build-win|scripts|dist)/' "$readme"; then
  fail "the installed README speaks of the source tree's folders (above), which an installed user lacks"
fi
modules=$(cd "$prefix/lib/glider-panel/modules" && ls ./*.so | wc -l)
[ "$modules" = 10 ] || fail "lib/glider-panel/modules holds $modules libraries, not the nine modules and libGaugeSound.so"
runpath=$(readelf -d "$prefix/bin/panel" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[ "$runpath" = '$ORIGIN/../lib/glider-panel' ] || fail "bin/panel's run path is \"$runpath\""
[ $status -ne 0 ] || echo "ok   the .tar.gz installs into bin/, lib/glider-panel/ and share/; panel's run path \$ORIGIN/../lib/glider-panel"

# The installed program, from another folder.
cd "$scratch/elsewhere"
said=$("$prefix/bin/panel" --version)
if [ "$said" = "panel $version" ]; then echo "ok   panel --version: $said"; else fail "panel --version: $said"; fi
if "$prefix/bin/gpsnav" --help | grep -q "GPSNAV.QVD"; then echo "ok   gpsnav --help"; else fail "gpsnav --help says nothing of GPSNAV.QVD"; fi
if ! "$prefix/bin/panel" run cross-country -q --out run --workdir "$scratch/work" >run.txt 2>&1; then
  fail "panel run cross-country:"; cat run.txt
elif ! gunzip -c "$golden" | cmp -s - run/trace.csv; then
  fail "panel run cross-country left another trace than the Linux host's golden trace"
else
  echo "ok   panel run cross-country from another folder left the golden trace byte for byte"
fi
if ! LD_DEBUG=files "$prefix/bin/panel" render-panel trainer -o trainer.png >render.txt 2>&1; then
  fail "panel render-panel trainer:"; grep -v '^ *[0-9]*:' render.txt
elif ! grep -q "file=$prefix/lib/glider-panel/modules/libGaugeSound.so .*dynamically loaded" render.txt; then
  fail "the trim display did not load $prefix/lib/glider-panel/modules/libGaugeSound.so"
else
  echo "ok   panel render-panel trainer: the trim display loads libGaugeSound.so beside the modules"
fi
if "$prefix/bin/panel" render QT.SM-008 --set 0x3D=54 -o asi.png >/dev/null 2>render.txt && [ -s asi.png ]; then
  echo "ok   panel render QT.SM-008: a module by its bare name, from the installed modules"
else
  fail "panel render QT.SM-008:"; cat render.txt
fi

# The .deb: the same files under /usr, and what it depends on.
deb_files=$(dpkg-deb -c "${debs[0]}" | awk '$1 !~ /^d/ { print $NF }' | sort)
outside=$(grep -v '^\./usr/' <<<"$deb_files")
[ -z "$outside" ] || fail "the .deb installs outside /usr: $outside"
tar_files=$(cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | sort)
[ "$deb_files" = "$tar_files" ] || { fail "the .deb's files differ from the .tar.gz's:"; diff <(echo "$tar_files") <(echo "$deb_files"); }
depends=$(dpkg-deb -f "${debs[0]}" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libcairo2 libturbojpeg0 fonts-liberation fonts-dejavu-core; do
  grep -qxF "$package" <<<"$depended" || fail "the .deb does not depend on $package: $depends"
done
[ $status -ne 0 ] || echo "ok   the .deb holds the same files under /usr and depends on $depends"

if ! cmake --install "$linux_build" --prefix "$scratch/from-source" >"$scratch/install.txt" 2>&1; then
  fail "cmake --install $linux_build:"; cat "$scratch/install.txt"
elif [ "$(cd "$scratch/from-source" && find . -type f | sort)" != "$(cd "$prefix" && find . -type f | sort)" ]; then
  fail "cmake --install lays out other files than the .tar.gz holds"
else
  echo "ok   cmake --install lays out the files the .tar.gz holds"
fi
exit $status
