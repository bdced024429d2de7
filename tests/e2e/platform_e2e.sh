#!/usr/bin/env bash
# End-to-end test of the platform the real program runs on, with an X server
# (Xvfb) and a Wayland compositor (weston, headless) both present, as in a
# Wayland session with XWayland.
#
#   platform_e2e.sh <path of the built quovara>
#
#   1. no choice made (no QT_QPA_PLATFORM, no -platform): the window appears
#      on X; "Close" there saves and ends the program;
#   2. QT_QPA_PLATFORM=wayland, and 3. -platform wayland: the user's choice
#      holds, the window is made on the compositor and not on X;
#   4. no X display: the window runs natively on Wayland.
# Which platform got the window is read from the Wayland protocol log
# (WAYLAND_DEBUG) and from the X server's window list.
# Exits 77 (skipped) when Xvfb, xdotool or weston is missing.
set -euo pipefail

program=${1:?usage: platform_e2e.sh <path of quovara>}
title='Quovara 1.6'

for tool in Xvfb xdotool weston; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
weston_pid=
app_pid=
stop_program() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  app_pid=
}
cleanup() {
  stop_program
  for pid in $weston_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -s $work/app.log ]]; then echo "--- program output (last lines):"; tail -n 20 "$work/app.log"; fi
  exit 1
}

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/wait.sh"
source "$(dirname "$0")/../../scripts/lib/weston.sh"
start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"
start_private_weston "$work" 2>&1 || fail "weston did not start"
# As in a Wayland session; the platform is left to the program.
unset QT_QPA_PLATFORM
export XDG_SESSION_TYPE=wayland

mkdir "$work/app"
cp "$program" "$work/app/quovara"

# Starts the program with the given environment changes and arguments
# (env syntax: NAME=value, -u NAME), logging the Wayland requests it makes.
start_program() {
  local settings=()
  while [[ $# -gt 0 && $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  : >"$work/app.log"
  (cd "$work/app" && exec env "${settings[@]}" WAYLAND_DEBUG=client ./quovara "$@") \
    >>"$work/app.log" 2>&1 &
  app_pid=$!
}

on_x() { xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n1; }

# Waits until the program has made its window on the compositor.
on_wayland() { grep -q 'xdg_wm_base@[0-9]*\.get_xdg_surface' "$work/app.log"; }
on_wayland_or_ended() { on_wayland || process_ended "$app_pid"; }
wait_for_wayland_window() {
  wait_until 60 on_wayland_or_ended || fail "no window on the compositor: $1"
  on_wayland || fail "the program ended: $1"
}

# 1. Both displays and no choice: X, where "Close" saves and ends the program.
start_program --
wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n1) ||
  fail "with no choice made, the window did not appear on X"
[[ -n $wid ]] || fail "with no choice made, the window did not appear on X"
! grep -q 'get_xdg_surface' "$work/app.log" || fail "the window was made on the compositor"
timeout 5 xdotool windowfocus --sync "$wid" || true
xdotool mousemove --sync --window "$wid" 141 196   # the middle of "Close"
xdotool click 1
wait_until 60 process_ended "$app_pid" || fail "the program did not end after \"Close\""
wait "$app_pid" || fail "the program ended with exit code $?"
app_pid=
grep -q $'^xPos=192\r$' "$work/app/Quovara.ini" || fail "closing on X did not save the window's place"
echo "ok 1: with no choice made, the window runs on X"

# 2. and 3. The user's choice holds, by variable or by argument.
expect_chosen_wayland() {
  local step=$1 choice=$2
  wait_for_wayland_window "$choice"
  [[ -z $(on_x) ]] || fail "with $choice the window appeared on X"
  stop_program
  echo "ok $step: the choice $choice holds: the window runs natively on Wayland"
}
start_program QT_QPA_PLATFORM=wayland --
expect_chosen_wayland 2 "QT_QPA_PLATFORM=wayland"
start_program -- -platform wayland
expect_chosen_wayland 3 "-platform wayland"

# 4. Without an X display, natively on Wayland.
start_program -u DISPLAY --
wait_for_wayland_window "no X display"
stop_program
echo "ok 4: without an X display the window runs natively on Wayland"
