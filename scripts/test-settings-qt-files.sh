#!/usr/bin/env bash
# Builds the settings library on Qt's file classes, the layer of platforms
# other than Linux and Windows, and runs the settings tests on it (those of
# what only the descriptor layer does are left out by the build).
#
#   scripts/test-settings-qt-files.sh [BUILD_DIR]     (default: build/qt-files)
#
# Exits non-zero when the build or any test fails, or a test skipped itself.
# QUOVARA_JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=${1:-build/qt-files}

quovara_configure "$build_dir" \
  -DQUOVARA_SETTINGS_QT_FILES=ON \
  -DQUOVARA_BUILD_GUI=ON \
  -DQUOVARA_BUILD_TESTS=ON \
  -DQUOVARA_BUILD_BENCH=OFF
cmake --build "$build_dir" -j"$quovara_jobs" --target quovara_settings_tests
# Only this target is built, so its program runs alone rather than under CTest.
log=$build_dir/settings-tests.log
"$build_dir/tests/settings/quovara_settings_tests" --gtest_brief=1 | tee "$log"
if grep -q '^\[  SKIPPED \]' "$log"; then
  echo "test-settings-qt-files: a test skipped itself; a test that cannot run is a failure" >&2
  exit 1
fi
echo "Settings on Qt's file classes: all tests passed."
