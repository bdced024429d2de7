#!/usr/bin/env bash
# Installs what is missing, builds Quovara and starts the window.
# Usage: scripts/run.sh            (build folder: build/)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DQUOVARA_BUILD_TESTS=OFF -DQUOVARA_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [[ -x build/ui/quovara ]]; then
  exec build/ui/quovara
fi
exec build/cli/quovara-cli --help
