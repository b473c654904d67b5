#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The browser test's driver, from the npm registry as the lock file pins it.
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
# The field's IGC reader, igc-parser, which reads the logs we write and checks what we read.
(cd tests/igc && npm ci --no-audit --no-fund --loglevel=error)
# Warnings are errors here, as in CI.
GAUGE_WERROR=ON scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)")
# The fuzz targets (clang, libFuzzer, ASan and UBSan in build-fuzz/), each 30 seconds
# from its corpus: inputs that once broke something stay mended.
GAUGE_WERROR=ON scripts/fuzz.sh
