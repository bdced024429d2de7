#!/usr/bin/env bash
# Builds the core, the settings, the command-line calculator and the window
# with AddressSanitizer and UndefinedBehaviorSanitizer (any finding stops the
# program) and runs all their tests on that build, the window's end-to-end
# test included.
#
#   scripts/test-sanitizers.sh [BUILD_DIR]     (default: build/sanitize)
#
# Exits non-zero when the build or any test fails. QUOVARA_JOBS sets the
# parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/sanitize}
jobs=${QUOVARA_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# -O1 with line tables only: half the compile time of -O2 -g, and the
# sanitizers' reports still name file and line.
cmake -S . -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DQUOVARA_BUILD_GUI=ON \
  -DQUOVARA_BUILD_TESTS=ON \
  -DQUOVARA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$jobs"

# Leaks count as findings. Libraries outside the project that keep memory
# until the end on purpose are listed in the suppressions.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build_dir" && ctest --output-on-failure -j"$jobs")
echo "Sanitizer build: all tests passed."
