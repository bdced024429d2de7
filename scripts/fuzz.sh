#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, coverage in every library they reach) and runs
# each for a bounded time, starting from its committed seed corpus.
#
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS]     (defaults: build/fuzz, 60)
#
# New inputs go to BUILD_DIR/corpus/<target>, never into the committed
# corpus; an input that makes a target fail is kept as
# BUILD_DIR/artifacts/<target>/crash-* (or leak-*, timeout-*, oom-*) and
# shown, and the script exits non-zero. QUOVARA_JOBS sets the parallel build
# jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh
repo=$PWD

build_dir=${1:-build/fuzz}
seconds=${2:-60}
targets=(core_fuzz settings_fuzz)

quovara_configure "$build_dir" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUOVARA_SANITIZE=ON \
  -DQUOVARA_BUILD_FUZZ=ON \
  -DQUOVARA_BUILD_GUI=ON \
  -DQUOVARA_BUILD_TESTS=OFF \
  -DQUOVARA_BUILD_BENCH=OFF
cmake --build "$build_dir" -j"$quovara_jobs" --target "${targets[@]}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in "${targets[@]}"; do
  corpus=$build_dir/corpus/$target
  artifacts=$build_dir/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  seed_dir=$repo/tests/fuzz/corpus/${target%_fuzz}
  if [[ -d $seed_dir ]]; then seeds=("$seed_dir"); fi
  echo "fuzz: $target for ${seconds}s"
  if ! "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" \
    >"$build_dir/$target.log" 2>&1; then
    tail -n 60 "$build_dir/$target.log"
    for input in "$artifacts"/*; do
      [[ -f $input ]] && { echo "--- $input:"; od -c "$input" | head -20; }
    done
    echo "fuzz: $target failed" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build_dir/$target.log" || true
done
echo "Fuzz targets: no failure found."
