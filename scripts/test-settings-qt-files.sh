#!/usr/bin/env bash
# Builds the settings library on Qt's file classes, the layer that platforms
# without folder descriptors use, and runs the settings tests on it (those of
# what only the descriptor layer does are left out by the build).
#
#   scripts/test-settings-qt-files.sh [BUILD_DIR]     (default: build/qt-files)
#
# Exits non-zero when the build or any test fails. QUOVARA_JOBS sets the
# parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/qt-files}
jobs=${QUOVARA_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" \
  -DQUOVARA_SETTINGS_QT_FILES=ON \
  -DQUOVARA_BUILD_GUI=ON \
  -DQUOVARA_BUILD_TESTS=ON \
  -DQUOVARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$jobs" --target quovara_settings_tests
# Only this target is built, so its program runs alone rather than under CTest.
"$build_dir/tests/settings/quovara_settings_tests" --gtest_brief=1
echo "Settings on Qt's file classes: all tests passed."
