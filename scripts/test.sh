#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in these
# stages:
#   native      the whole suite on this machine's own arithmetic (build/test),
#               benchmarks built too, and the start-up benchmark run once in
#               a short form (bench/startup.sh --runs 3);
#   software    the core and command-line tests on the software extended type;
#   arm64       the core and command-line tests cross-built for arm64, under
#               qemu, and quovara-cli's answers against the native build's;
#   qt-files    the settings tests on Qt's file classes (the layer of
#               platforms other than Linux and Windows);
#   sanitizers  every test of the core, settings, command line and window
#               built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   fuzz        each libFuzzer target for a minute;
#   package     the Debian package: built, linted, installed, run and purged;
#   windows     the core, the settings, their tests, quovara-cli and the window
#               cross-built for Windows, tested under Wine and compared with
#               the Linux build; the zip and the installer made from that
#               build, installed, run and uninstalled under Wine.
#
# The native build comes first (arm64 compares against its quovara-cli); then
# the stages run side by side, QUOVARA_STAGES at a time (default 2), each
# with its own build folder under build/ and its own log under build/logs/.
# A stage fails when anything in it fails, also when a test did not run or a
# file it needs is missing; the script fails when any stage failed, after
# all have run. Every stage's output is shown when it ends.
#
#   scripts/test.sh [STAGE...]     (default: every stage)
#
# QUOVARA_JOBS sets the parallel build and test jobs of each stage (default:
# nproc). With ccache installed (scripts/install-deps.sh installs it), a
# fresh clone reuses the objects that an earlier clone on this machine built.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

all_stages=(native sanitizers package fuzz windows arm64 software qt-files)

# --- The stages ---------------------------------------------------------------

stage_native() {
  quovara_ctest build/test
  # The start-up benchmark in a short form: its ratios are printed for the
  # log; only a benchmark that cannot run fails the stage, never a number.
  echo "== start-up against the label window (bench/startup.sh --runs 3)"
  bash bench/startup.sh --runs 3 build/test
}
stage_software() {
  bash scripts/test-software-path.sh build/software
}
stage_arm64() {
  bash scripts/test-arm64.sh build/arm64 build/test/cli/quovara-cli
}
stage_qt-files() {
  bash scripts/test-settings-qt-files.sh build/qt-files
}
stage_sanitizers() {
  bash scripts/test-sanitizers.sh build/sanitize
}
stage_fuzz() {
  bash scripts/fuzz.sh build/fuzz 60
}
stage_package() {
  bash scripts/test-package.sh build/package
}
stage_windows() {
  bash scripts/test-windows.sh build/windows
}

# --- Running them -------------------------------------------------------------

stages=("$@")
((${#stages[@]})) || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ $(type -t "stage_$stage") != function ]]; then
    echo "test.sh: no stage '$stage' (stages: ${all_stages[*]})" >&2
    exit 64
  fi
done

bash scripts/install-deps.sh --test

logs=build/logs
mkdir -p "$logs"
started=$SECONDS

# The native build, which every later stage may use.
echo "== building build/test"
quovara_configure build/test -DQUOVARA_BUILD_TESTS=ON -DQUOVARA_BUILD_BENCH=ON
cmake --build build/test -j"$quovara_jobs"
echo "== build/test built in $((SECONDS - started)) s"

declare -A stage_of_pid=() stage_start=() stage_status=() stage_seconds=()
parallel=${QUOVARA_STAGES:-2}

# Waits for one running stage, then shows its log and records how it ended.
reap_one() {
  local pid status=0
  wait -n -p pid || status=$?
  local stage=${stage_of_pid[$pid]}
  unset "stage_of_pid[$pid]"
  stage_status[$stage]=$status
  stage_seconds[$stage]=$((SECONDS - stage_start[$stage]))
  echo "== stage $stage: $( ((status == 0)) && echo passed || echo "FAILED ($status)") in ${stage_seconds[$stage]} s"
  sed "s/^/[$stage] /" "$logs/$stage.log"
}

for stage in "${stages[@]}"; do
  while ((${#stage_of_pid[@]} >= parallel)); do reap_one; done
  echo "== stage $stage started"
  stage_start[$stage]=$SECONDS
  ("stage_$stage") >"$logs/$stage.log" 2>&1 </dev/null &
  stage_of_pid[$!]=$stage
done
while ((${#stage_of_pid[@]})); do reap_one; done

echo "== summary ($((SECONDS - started)) s in all)"
failed=()
for stage in "${stages[@]}"; do
  printf '   %-11s %-7s %5d s\n' "$stage" \
    "$( ((stage_status[$stage] == 0)) && echo passed || echo FAILED)" "${stage_seconds[$stage]}"
  ((stage_status[$stage] == 0)) || failed+=("$stage")
done
if ((${#failed[@]})); then
  # The end of each failed stage's log again, where a reader of the last
  # lines looks first.
  for stage in "${failed[@]}"; do
    echo "== the end of stage $stage's log ($logs/$stage.log)"
    tail -n 60 "$logs/$stage.log" | sed "s/^/[$stage] /"
  done
  echo "Failed stages: ${failed[*]}" >&2
  exit 1
fi
if ((${#stages[@]} < ${#all_stages[@]})); then
  echo "Stages passed: ${stages[*]}."
else
  echo "All test stages passed."
fi
