#!/usr/bin/env bash
# End-to-end test of dropping a file on the real program in a real X server,
# under a window manager when openbox is installed: the drag comes from
# another program (drag_source, as a file manager offers files) and is moved
# and released with real pointer input through xdotool, so that the X drag
# and drop protocol runs from end to end.
#
#   media_drop_e2e.sh QUOVARA PROBE DRAG_SOURCE MEDIA_FOLDER
#
# Quovara runs from a scratch copy of the installed layout (bin/quovara and
# libexec/quovara/quovara-media-length), so it finds the probe as an
# installed program does. Checked through the settings file written when
# "Close" is clicked:
#   1. a film (1:02:05.5) dropped on the window's caption labels fills
#      hours, minutes and seconds; the drag source keeps its file;
#   2. a text file named .mkv dropped on the same place changes nothing.
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

quovara=${1:?usage: media_drop_e2e.sh QUOVARA PROBE DRAG_SOURCE MEDIA_FOLDER}
probe=${2:?}
drag_source=${3:?}
media=${4:?}
title='Quovara 1.6'

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

xvfb_pid=
wm_pid=
app_pid=
source_pid=
source "$(dirname "$0")/../../scripts/lib/scratch.sh"
scratch_folder app_pid source_pid wm_pid xvfb_pid

fail() {
  echo "FAIL: $*"
  [[ -f $work/bin/Quovara.ini ]] && { echo "--- settings file:"; cat "$work/bin/Quovara.ini"; }
  [[ -s $work/app.log ]] && { echo "--- program output:"; cat "$work/app.log"; }
  exit 1
}

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/wait.sh"
# An EWMH manager names itself on the root window once it runs.
manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wait_until 60 manager_running || fail "the window manager openbox did not start"
fi

mkdir -p "$work/bin" "$work/libexec/quovara" "$work/files"
cp "$quovara" "$work/bin/quovara"
cp "$probe" "$work/libexec/quovara/quovara-media-length"
cp "$media/film.mkv" "$media/text.mkv" "$work/files/"

window_of() { timeout 120 xdotool search --sync --onlyvisible --name "$1" | head -n1; }

# The screen position of a window's client area, and its size: "X Y W H".
# (xwininfo, as xdotool's geometry counts a window manager's frame twice.)
client_area() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}

# Starts quovara; sets app_pid and wid.
start_quovara() {
  (cd "$work/bin" && exec ./quovara) >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(window_of "^${title//./\\.}\$") || fail "the window \"$title\" did not appear"
  [[ -n $wid ]] || fail "the window \"$title\" did not appear"
}

# Drags FILE from a fresh drag source to the point (left + x, top + y) of
# Quovara's client area (layout pixels at scale 1: the font of the test
# machine is the layout's) and releases it there.
drag_to_quovara() {
  local file=$1 x=$2 y=$3
  "$drag_source" "$file" >>"$work/source.log" 2>&1 &
  source_pid=$!
  local source_wid
  source_wid=$(window_of '^Drag source$') || fail "the drag source did not appear"
  local sx sy sw sh X Y W H
  read -r sx sy sw sh < <(client_area "$source_wid")
  sx=$((sx + sw / 2)) sy=$((sy + sh / 2))
  read -r X Y W H < <(client_area "$wid")
  xdotool mousemove --sync "$sx" "$sy"
  xdotool mousedown 1
  # Past the drag distance, then over to the target in steps, as a hand does.
  for step in 10 20 30; do
    xdotool mousemove --sync "$((sx + step))" "$((sy + step))"
    sleep 0.05
  done
  for step in 1 2 3 4 5; do
    xdotool mousemove "$((sx + 30 + (X + x - sx - 30) * step / 5))" "$((sy + 30 + (Y + y - sy - 30) * step / 5))"
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 1
  kill "$source_pid" 2>/dev/null || true
  wait "$source_pid" 2>/dev/null || true
  source_pid=
}

close_quovara() {
  local X Y W H
  read -r X Y W H < <(client_area "$wid")
  # "Close": left 104, top 184, 75 x 25.
  xdotool mousemove --sync "$((X + 104 + 37))" "$((Y + 184 + 12))" click 1
  wait_until 60 process_ended "$app_pid" || fail "the program did not end after \"Close\""
  wait "$app_pid" || fail "the program ended with an error"
  app_pid=
}

length_in_settings() {
  grep -E '^(Hours|Minutes|Seconds)=' "$work/bin/Quovara.ini" | tr -d '\r' | tr '\n' ' '
}

# 1. The film, dropped on "Disk Space" (left 72, top 48).
start_quovara
drag_to_quovara "$work/files/film.mkv" 90 54
close_quovara
got=$(length_in_settings)
[[ $got == "Hours=1 Minutes=2 Seconds=5.5 " ]] || fail "after dropping the film: $got"
[[ -f $work/files/film.mkv ]] || fail "the dropped film is gone from its folder"
echo "ok 1: a film dropped on the window filled hours, minutes and seconds"

# 2. A text file named .mkv changes nothing (the window beeps).
start_quovara
drag_to_quovara "$work/files/text.mkv" 90 54
close_quovara
got=$(length_in_settings)
[[ $got == "Hours=1 Minutes=2 Seconds=5.5 " ]] || fail "after dropping a text file: $got"
echo "ok 2: a text file dropped on the window changed nothing"
