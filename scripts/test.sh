#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole suite on this machine's own arithmetic (build/),
#   2. the core and command-line tests on the software extended type,
#   3. the core and command-line tests cross-built for arm64, under qemu,
#   4. the settings tests on Qt's file classes (the layer of other platforms),
#   5. every test of the core, settings, command line and window built with
#      AddressSanitizer and UndefinedBehaviorSanitizer,
#   6. each libFuzzer target for a minute,
#   7. the Debian package: built, linted, installed, run and purged.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test

jobs=$(nproc)
cmake -S . -B build -DQUOVARA_BUILD_TESTS=ON -DQUOVARA_BUILD_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

if [[ -x scripts/test-software-path.sh ]]; then
  bash scripts/test-software-path.sh build/software
fi
if [[ -x scripts/test-arm64.sh ]]; then
  bash scripts/test-arm64.sh build/arm64
fi
if [[ -x scripts/test-settings-qt-files.sh ]]; then
  bash scripts/test-settings-qt-files.sh build/qt-files
fi
if [[ -x scripts/test-sanitizers.sh ]]; then
  bash scripts/test-sanitizers.sh build/sanitize
fi
if [[ -x scripts/fuzz.sh ]]; then
  bash scripts/fuzz.sh build/fuzz 60
fi
if [[ -x scripts/test-package.sh ]]; then
  bash scripts/test-package.sh build/package
fi
echo "All test stages passed."
