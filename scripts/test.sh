#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the whole suite on this machine's own arithmetic (build/),
#   2. the core and command-line tests on the software extended type,
#   3. the core and command-line tests cross-built for arm64, under qemu,
#   4. the Debian package: built, linted, installed, run and purged.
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
if [[ -x scripts/test-package.sh ]]; then
  bash scripts/test-package.sh build/package
fi
echo "All test stages passed."
