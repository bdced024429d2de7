#!/usr/bin/env bash
# Installs what is missing, builds Quovara and starts the window.
# Usage: scripts/run.sh            (build folder: build/)
#
# build/ is configured with the options it already has (a new one with the
# defaults: no tests, no benchmarks), so a build folder set up by hand is
# never switched to other options. scripts/test.sh builds in folders of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

bash scripts/install-deps.sh
quovara_configure build
cmake --build build -j"$quovara_jobs"

if [[ -x build/ui/quovara ]]; then
  exec build/ui/quovara
fi
exec build/cli/quovara-cli --help
