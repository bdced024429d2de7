#!/usr/bin/env bash
# Runs one window test program natively on Wayland, in a private weston
# (headless backend) that lives as long as the test.
#
#   with_weston.sh <test program> [its arguments]
#
# Exits 77 (skipped) when weston is missing. QUOVARA_TEST_PRELOAD, when set,
# is the test program's LD_PRELOAD (and no other program's).
set -euo pipefail

program=${1:?usage: with_weston.sh <test program> [arguments]}
shift
if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed (scripts/install-deps.sh --test installs it)"
  exit 77
fi

work=$(mktemp -d)
weston_pid=
cleanup() {
  if [[ -n $weston_pid ]]; then kill "$weston_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../scripts/lib/weston.sh"
start_private_weston "$work" || exit 1

# Nothing to fall back to: the window must be on the compositor.
unset DISPLAY
rc=0
QT_QPA_PLATFORM=wayland LD_PRELOAD=${QUOVARA_TEST_PRELOAD:-${LD_PRELOAD:-}} "$program" "$@" || rc=$?
if [[ $rc -ne 0 ]]; then
  echo "--- weston's log:"
  cat "$work/weston.log"
fi
exit "$rc"
