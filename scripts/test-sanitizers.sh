#!/usr/bin/env bash
# Builds the core, the settings, the command-line calculator and the window
# with AddressSanitizer and UndefinedBehaviorSanitizer (any finding stops the
# program) and runs all their tests on that build, the window's end-to-end
# test included.
#
#   scripts/test-sanitizers.sh [BUILD_DIR]     (default: build/sanitize)
#
# Exits non-zero when the build or any test fails, or a test did not run.
# QUOVARA_JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

build_dir=${1:-build/sanitize}

# -O1 with line tables only: half the compile time of -O2 -g, and the
# sanitizers' reports still name file and line.
quovara_configure "$build_dir" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DQUOVARA_SANITIZE=ON \
  -DQUOVARA_BUILD_GUI=ON \
  -DQUOVARA_BUILD_TESTS=ON \
  -DQUOVARA_BUILD_BENCH=OFF
cmake --build "$build_dir" -j"$quovara_jobs"

# Leaks count as findings. Libraries outside the project that keep memory
# until the end on purpose are listed in the suppressions.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The real encodes (label encode) run once, in the native stage: they test
# the container model against ffmpeg, and this build's plans are the native
# build's to the byte (the command-line tables show that here).
# The kill-during-save test runs once per system call of a save, each run a
# traced program of its own; it checks what the file holds after a kill,
# which the sanitizers do not change, and runs in the native and Qt-files
# stages. The save's code runs here in the other settings tests.
quovara_ctest "$build_dir" -LE encode -E '^Saves/KillDuringSaveTest\.'
echo "Sanitizer build: all tests passed."
