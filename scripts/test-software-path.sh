#!/usr/bin/env bash
# Builds the core, the encode planner and the command-line calculator a second
# time with the software extended type forced (as on processors without the
# x87 format) and runs the core tests, the extended-type tests, the planner's
# tests and the command-line tests on it.
# This build also leaves out FFmpeg's libavformat, so that the command line
# of a build without media lengths is tested too.
#
#   scripts/test-software-path.sh [BUILD_DIR]     (default: build/software)
#
# Exits non-zero when the build or any test fails, or a test did not run.
# QUOVARA_JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=${1:-build/software}

quovara_configure "$build_dir" \
  -DQUOVARA_SOFTWARE_EXTENDED=ON \
  -DQUOVARA_BUILD_GUI=OFF \
  -DQUOVARA_BUILD_BENCH=OFF \
  -DQUOVARA_WITH_LIBAVFORMAT=OFF \
  -DQUOVARA_BUILD_TESTS=ON
cmake --build "$build_dir" -j"$quovara_jobs"

# The configured build must really be on the software path.
if ! grep -q '^QUOVARA_EXTENDED_PATH:INTERNAL=software$' "$build_dir/CMakeCache.txt"; then
  echo "test-software-path: $build_dir is not configured for the software path" >&2
  exit 1
fi

# tests/core, tests/extended and tests/cli (the window's tests are not
# configured without the GUI).
# The real encodes (label encode) run once, in the native stage: they test
# the container model against ffmpeg, and this build's plans are the native
# build's to the byte (the command-line tables show that here). So do the
# settings tests (label settings): the settings file is the same on either
# extended type, and they run natively and under the sanitizers.
quovara_ctest "$build_dir" -LE 'encode|settings'
echo "Software extended path: all tests passed."
