#!/usr/bin/env bash
# Cross-builds the core, the encode planner, their tests and quovara-cli for
# 64-bit ARM with Debian's cross compiler and multiarch libraries, runs the
# tests under qemu-user, and checks that the arm64 quovara-cli prints exactly
# what the build machine's own quovara-cli prints on a fixed set of cases (the
# command-line test table plus the cases below).
#
#   scripts/test-arm64.sh [BUILD_DIR [REFERENCE_CLI]]     (default: build/arm64)
#
# REFERENCE_CLI is a quovara-cli built for this machine from the same
# sources (scripts/test.sh passes that of its own build); without it, one is
# built in BUILD_DIR/native. Installs what is missing first (as root, or with
# sudo). Exits non-zero when anything fails or a test did not run.
# QUOVARA_JOBS sets the parallel jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh
repo=$PWD

build_dir=${1:-build/arm64}
reference_cli=${2:-}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
jobs=$quovara_jobs
toolchain=$repo/cmake/aarch64-linux-gnu.cmake
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

say() { echo "test-arm64: $*"; }

# --- 1. What the cross build needs -------------------------------------------
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
apt_install() {
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$@"
}

updated=0
apt_update() {
  if ((!updated)); then
    "${SUDO[@]}" apt-get update -qq
    updated=1
  fi
}

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  say "adding the arm64 architecture to dpkg"
  "${SUDO[@]}" dpkg --add-architecture arm64
  updated=0
fi

needed=(g++-aarch64-linux-gnu qemu-user libmpfr-dev:arm64 libgmp-dev:arm64)
missing=()
for pkg in "${needed[@]}"; do installed "$pkg" || missing+=("$pkg"); done
if ((${#missing[@]})); then
  say "installing ${missing[*]}"
  apt_update
  apt_install "${missing[@]}"
fi

# GoogleTest for arm64: Debian's multiarch package, or else built from the
# build machine's googletest sources with the cross compiler.
gtest_args=()
if ! installed libgtest-dev:arm64; then
  apt_update
  if ! apt_install libgtest-dev:arm64; then
    say "libgtest-dev:arm64 is not installable; building googletest from source"
    installed googletest || apt_install googletest
    gtest_prefix=$build_dir/googletest-install
    if [[ ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
      cmake -S /usr/src/googletest -B "$build_dir/googletest-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
      cmake --build "$build_dir/googletest-build" -j"$jobs"
      cmake --install "$build_dir/googletest-build" >/dev/null
    fi
    gtest_args=(-DGTest_DIR="$gtest_prefix/lib/cmake/GTest")
  fi
fi

# --- 2. Cross build and tests under the emulator ------------------------------
cross=$build_dir/cross
say "cross-building for arm64 in $cross"
quovara_configure "$cross" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQUOVARA_BUILD_GUI=OFF -DQUOVARA_BUILD_BENCH=OFF -DQUOVARA_BUILD_TESTS=ON \
  "${gtest_args[@]}"
if ! grep -q '^QUOVARA_EXTENDED_PATH:INTERNAL=software$' "$cross/CMakeCache.txt"; then
  say "the arm64 build did not select the software extended type" >&2
  exit 1
fi
cmake --build "$cross" -j"$jobs"
# The real encodes (label encode) run once, in the native stage: they test
# the container model against ffmpeg, and this build's plans are the native
# build's to the byte (the command-line tables show that here). The settings
# tests (label settings), which trace and kill processes and drop to other
# users, run natively and under the sanitizers, not under the emulator.
quovara_ctest "$cross" -LE 'encode|settings'

# --- 3. Same answers as the build machine -------------------------------------
if [[ -z $reference_cli ]]; then
  native=$build_dir/native
  say "building the reference quovara-cli for this machine in $native"
  quovara_configure "$native" \
    -DQUOVARA_BUILD_GUI=OFF -DQUOVARA_BUILD_BENCH=OFF -DQUOVARA_BUILD_TESTS=OFF
  cmake --build "$native" -j"$jobs" --target quovara-cli
  reference_cli=$native/cli/quovara-cli
fi
reference_cli=$(realpath "$reference_cli")
if [[ ! -x $reference_cli ]]; then
  say "no reference quovara-cli at $reference_cli" >&2
  exit 1
fi

arm_cli=("${emulator[@]}" "$cross/cli/quovara-cli")
native_cli=("$reference_cli")

# Argument lists (shell words, leading NAME=value words set the environment)
# that reach the last digits: fractions, huge and tiny values, failures.
own_cases=(
  "--no-round find-video"
  "--no-round --hours 2 --minutes 17 --seconds 31 --space 4.7E3 --sound 192 find-video"
  "--no-round --hours 0 --minutes 0 --seconds 0.000001 --space 1 find-video"
  "--no-round --hours 0 --minutes 0 --seconds 1E-4000 --space 1 find-video"
  "--no-round --hours 0 --minutes 0 --seconds 1E-4940 --space 1E-4940 --sound 0 find-video"
  "--no-round --space 1E4900 --sound 0 find-video"
  "--no-round --space 1.18973149535723E4932 --hours 0 --minutes 0 --seconds 1E-3 find-video"
  "--no-round --add --add-value 33.333333333333333 find-video"
  "--no-round --space 2.000000000000005 find-sound"
  "--no-round --sound 0.1234567890123455 --video 9.9999999999999995 find-space"
  "--no-round --unit kilobyte --sound 999999999999999.5 find-space"
  "--no-round --unit byte --hours 123456789 --sound 1E-300 --video 3 find-space"
  "--no-round --space 700.123456789012345 --sound 96 find-length"
  "--space 1E4000 --sound 1 --video 1E-4000 find-length"
  "--no-round --space 12345.678901234567 --unit kilobyte megabyte"
  "--no-round --space 3 --unit byte megabyte"
  "--no-round --space 1E4931 byte"
  "--hours 2.5 --minutes 3.5 --seconds 9223372036854775807 --space -0.5 round-all"
  "--space 1E19 --all round-all"
  "--hours 0 --minutes 0 --seconds 0 --space 0 find-video"
)

# Runs one argument list on one program; prints its stdout and exit status.
run_case() {
  local arguments=$1
  shift
  local words environment=()
  eval "words=($arguments)"
  while ((${#words[@]} > 0)) && [[ ${words[0]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    environment+=("${words[0]}")
    words=("${words[@]:1}")
  done
  local status=0
  # --version names the arithmetic in use, which differs by design.
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_NUMERIC "${environment[@]}" "$@" "${words[@]}" \
    </dev/null 2>/dev/null | sed 's/^extended arithmetic: .*/extended arithmetic: (either)/' \
    || status=${PIPESTATUS[0]}
  echo "exit status $status"
}

cases=()
tab=$'\t'
while IFS= read -r line || [[ -n $line ]]; do
  [[ $line == [A-Za-z0-9_]*"$tab"* ]] || continue  # comments, blank lines
  rest=${line#*"$tab"}
  cases+=("${rest%%"$tab"*}")
done <"$repo/tests/cli/cases.tsv"
cases+=("${own_cases[@]}")

say "comparing ${#cases[@]} cases between arm64 and this machine"
differences=0
for arguments in "${cases[@]}"; do
  want=$(run_case "$arguments" "${native_cli[@]}")
  got=$(run_case "$arguments" "${arm_cli[@]}")
  if [[ $want != "$got" ]]; then
    differences=$((differences + 1))
    echo "DIFFERENT: $arguments"
    echo "--- this machine:"
    echo "$want"
    echo "--- arm64:"
    echo "$got"
  fi
done
if ((differences)); then
  say "$differences of ${#cases[@]} cases differ"
  exit 1
fi
say "arm64 tests passed; quovara-cli agrees on all ${#cases[@]} cases"
