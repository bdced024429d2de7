#!/usr/bin/env bash
# End-to-end test of the real program in a real X server.
#
#   window_e2e.sh <path of the built quovara>
#
# Starts a private Xvfb, runs a copy of quovara from a scratch folder (so the
# settings file lands there), drives it with real mouse and keyboard input
# through xdotool, and checks the settings file that it writes on closing:
#   1. a fresh start: click the sound-bitrate box, type 192, click the "Find"
#      button of the video-bitrate row (858 becomes 794), click "Close";
#   2. a second start shows the same values: closing it at once writes the
#      same bytes again, and the window opened at the saved place;
#   3. a third start: a right-button press on "Kilobyte" converts 650
#      megabytes to 665600 kilobytes; "Close" saves that.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

program=${1:?usage: window_e2e.sh <path of quovara>}
title='Quovara 1.6'

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [[ -f $work/app/Quovara.ini ]]; then
    echo "--- settings file:"; od -c "$work/app/Quovara.ini" | head -40
  fi
  if [[ -s $work/app.log ]]; then echo "--- program output:"; cat "$work/app.log"; fi
  exit 1
}

# A private X server on a free display.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"

mkdir "$work/app"
cp "$program" "$work/app/quovara"
settings=$work/app/Quovara.ini

wid=
win_x=0 win_y=0 scale=1
start_program() {
  (cd "$work/app" && exec ./quovara) >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n1) ||
    fail "the window \"$title\" did not appear"
  [[ -n $wid ]] || fail "the window \"$title\" did not appear"
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  win_x=$X win_y=$Y
  # The layout is designed for a client area of 283 x 216 and scales with the font.
  scale=$(awk -v w="$WIDTH" 'BEGIN { printf "%.4f", w / 283 }')
  # Real keyboard input needs the X focus on the window (there is no window manager).
  timeout 5 xdotool windowfocus --sync "$wid" || true
}

# Moves the pointer to the middle of the rectangle left, top, width, height of
# the layout (client coordinates) and presses button $5 (default 1).
click_at() {
  local x y
  x=$(awk -v l="$1" -v w="$3" -v s="$scale" 'BEGIN { printf "%d", (l + w / 2) * s }')
  y=$(awk -v t="$2" -v h="$4" -v s="$scale" 'BEGIN { printf "%d", (t + h / 2) * s }')
  xdotool mousemove --sync --window "$wid" "$x" "$y"
  xdotool click "${5:-1}"
}

wait_for_exit() {
  local pid=$app_pid
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after \"Close\""
  local rc=0
  wait "$pid" || rc=$?
  app_pid=
  [[ $rc -eq 0 ]] || fail "the program ended with exit code $rc"
}

expect_file() {
  local expected=$work/expected
  printf '%s\r\n' "$@" >"$expected"
  [[ -f $settings ]] || fail "no settings file was written"
  if ! cmp -s "$expected" "$settings"; then
    echo "--- expected:"; od -c "$expected" | head -40
    fail "the settings file differs from the expected bytes"
  fi
}

# Layout rectangles (left, top, width, height) of the controls used here.
EDIT_SOUND=(8 83 58 21)
FIND_VIDEO=(200 118 75 25)
CLOSE=(104 184 75 25)
RADIO_KB=(136 47 14 17)   # the circle at the left of "Kilobyte"

# 1. Fresh start in an empty folder: type a sound bitrate, find the video bitrate, close.
[[ ! -e $settings ]] || fail "scratch folder not empty"
start_program
click_at "${EDIT_SOUND[@]}"
xdotool type --delay 30 192
click_at "${FIND_VIDEO[@]}"
click_at "${CLOSE[@]}"
wait_for_exit
first=(
  '[Quovara]' "xPos=$win_x" "yPos=$win_y"
  'Hours=1' 'Minutes=30' 'Seconds=0' 'Megabyte=650' 'Sound=192' 'Video=794'
  'ByteType=0' 'AlwaysOnTop=0' 'Add=0' 'AddValue=0' 'Round=1'
)
expect_file "${first[@]}"
[[ $win_x -eq 192 && $win_y -eq 107 ]] || fail "a fresh window opened at $win_x, $win_y, not at 192, 107"
echo "ok 1: typed, found and closed; the settings file holds the new values"
cp "$settings" "$work/first.ini"

# 2. A second start restores every value: closing it at once writes the same bytes.
start_program
[[ $win_x -eq 192 && $win_y -eq 107 ]] || fail "the second start opened at $win_x, $win_y, not at the saved 192, 107"
click_at "${CLOSE[@]}"
wait_for_exit
cmp -s "$work/first.ini" "$settings" || fail "the second start did not restore the saved values"
echo "ok 2: a second start shows the same values"

# 3. A press of the right mouse button on "Kilobyte" converts the disk space.
start_program
click_at "${RADIO_KB[@]}" 3
click_at "${CLOSE[@]}"
wait_for_exit
third=("${first[@]}")
third[6]='Megabyte=665600'
third[9]='ByteType=1'
expect_file "${third[@]}"
echo "ok 3: a right-button press on \"Kilobyte\" converted 650 megabytes to 665600 kilobytes"
