#!/usr/bin/env bash
# End-to-end test of the real program in a real X server.
#
#   window_e2e.sh <path of the built quovara> <path of quovara_layout_rectangles>
#                 [--wm openbox|twm]
#
# Starts a private Xvfb (and, with --wm, a window manager: openbox with
# Debian's default configuration, which implements the desktop conventions
# of EWMH, or twm, which knows none of them and so cannot tell a window its
# frame in advance), runs a copy of quovara from a scratch
# folder (so the settings file lands there), drives it with real mouse and
# keyboard input through xdotool, and checks the settings file it writes on
# closing. Positions are those of the window's outer frame: the client
# area's corner less the frame's _NET_FRAME_EXTENTS, or else the corner of the
# frame window the manager has put it in (none without a manager).
#
# What the window does with its keys, clicks and settings file is the table
# of window cases that both windows share (tests/window_cases, run under
# openbox); this script holds what depends on the X server and its window
# manager. Always:
#   1. a fresh start at the designed place, closed at once: the file holds
#      the defaults and that place;
#   2. a second start at the saved place: closing it at once writes the same
#      bytes again;
#   3. loaded places, among them places beyond the 16 signed bits in which
#      the X server holds a window's position: where the window shows and
#      what closing saves;
# With a window manager also:
#   4. a misplaced window (xPos=-8) is centred by its outer frame, title bar
#      included, and (openbox) is active when it appears;
#   5. 20 starts and closes, ten from a centred start and ten from the saved
#      place, each closed as soon as it appears: the saved place is the frame's
#      every time and never moves;
#   6. minimised and restored: closing after a restore, and closing while
#      minimised (from a task bar under openbox, by twm's Delete on the icon
#      under twm), save the window's normal place;
# With openbox also:
#   7. each of the five ways of closing (the "Close" button, the title bar's
#      close box, Alt+F4, the window menu's Close, and a task bar's close
#      request, _NET_CLOSE_WINDOW) saves the settings and ends the program;
#   8. "Always on top" from the file keeps the window above an active other
#      window; unchecking it returns it to the ordinary stacking.
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail

usage="usage: window_e2e.sh <path of quovara> <path of quovara_layout_rectangles> [--wm openbox|twm]"
program=${1:?$usage}
rectangles=${2:?$usage}
wm=
if [[ ${3:-} == --wm ]]; then wm=${4:?--wm needs a window manager}; fi

# Whether the manager follows EWMH (activation, stacking, close requests).
ewmh=
[[ $wm == openbox ]] && ewmh=1
tools=(Xvfb xdotool xwininfo xprop)
[[ -n $wm ]] && tools+=("$wm")
[[ -n $ewmh ]] && tools+=(wmctrl xmessage)
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done
[[ -x $program ]] || { echo "FAIL: no program at $program"; exit 1; }

# The layout table: each control's rectangle (left, top, width, height in
# layout pixels), and the window's caption.
declare -A layout
title=
while IFS=$'\t' read -r name _ left top width height heard; do
  layout[$name]="$left $top $width $height"
  [[ $name == TForm1 ]] && title=$heard
done < <("$rectangles")
[[ -n $title ]] || { echo "FAIL: the layout table names no window"; exit 1; }

xvfb_pid=
wm_pid=
app_pid=
other_pid=
source "$(dirname "$0")/../../scripts/lib/scratch.sh"
scratch_folder app_pid other_pid wm_pid xvfb_pid

fail() {
  echo "FAIL: $*"
  if [[ -f $work/app/Quovara.ini ]]; then
    echo "--- settings file:"; od -c "$work/app/Quovara.ini" | head -40
  fi
  if [[ -s $work/app.log ]]; then echo "--- program output:"; cat "$work/app.log"; fi
  exit 1
}

# A private X server on a free display, and the window manager on it.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
source "$(dirname "$0")/../../scripts/lib/wait.sh"
manager_running() { wmctrl -m >/dev/null 2>&1; }
root_has_children() { ! xwininfo -root -children | grep -q ' 0 children'; }
listed_by_manager() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$wid")"; }
start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"
# Debian's default configuration, whatever the user running the test has.
export HOME=$work XDG_CONFIG_HOME=$work/config
case $wm in
  openbox)
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wait_until 60 manager_running || fail "the window manager openbox did not start"
    ;;
  twm)
    # Debian's configuration, with twm's Delete (f.delete, the close request
    # of its Window Ops menu) on Alt+F4 over a window or its icon, and
    # De-Iconify on Alt+F3 over an icon. A click on an icon starts twm's
    # move-or-iconify, which grabs the whole server until the button comes
    # up; a release sent through XTest by another client then waits behind
    # that grab for ever, so the test restores by the key.
    { cat /etc/X11/twm/system.twmrc
      echo '"F4" = m : window|icon : f.delete'
      echo '"F3" = m : icon : f.iconify'; } >"$work/twmrc"
    twm -f "$work/twmrc" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # twm announces nothing; it is ready once it has selected the root
    # window's redirection, which it does before it makes its own windows
    # (menus, icon manager) on the root.
    wait_until 60 root_has_children && ! process_ended "$wm_pid" ||
      fail "the window manager twm did not start"
    ;;
  '') ;;
  *) fail "unknown window manager $wm" ;;
esac

mkdir "$work/app"
cp "$program" "$work/app/quovara"
settings=$work/app/Quovara.ini

wid=
client_x=0 client_y=0 client_w=0 client_h=0
frame_x=0 frame_y=0 frame_w=0 frame_h=0
scale=1

source "$(dirname "$0")/../../scripts/lib/x_frame.sh"

start_program() {
  (cd "$work/app" && exec ./quovara) >>"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^${title//./\\.}\$" | head -n1) ||
    fail "the window \"$title\" did not appear"
  [[ -n $wid ]] || fail "the window \"$title\" did not appear"
  if [[ -n $ewmh ]]; then
    # The manager has framed the window once it lists it.
    wait_until 60 listed_by_manager || fail "the window manager did not take the window"
  elif [[ -n $wm ]]; then
    sleep 0.3   # twm: the frame is placed right after the window is mapped
  fi
  read_geometry "$wid"
  # The layout is designed for a client area of 283 x 216 and scales with the font.
  scale=$(awk -v w="$client_w" 'BEGIN { printf "%.4f", w / 283 }')
}

# Without a manager that activates new windows, nobody gives the window the
# keyboard focus.
focus_without_manager() {
  [[ -n $ewmh ]] || timeout 5 xdotool windowfocus --sync "$wid" || true
}

# Moves the pointer to the middle of the rectangle left, top, width, height of
# the layout (client coordinates) and presses button $5 (default 1).
click_at() {
  local x y
  x=$(awk -v l="$1" -v w="$3" -v s="$scale" 'BEGIN { printf "%d", (l + w / 2) * s }')
  y=$(awk -v t="$2" -v h="$4" -v s="$scale" 'BEGIN { printf "%d", (t + h / 2) * s }')
  xdotool mousemove --window "$wid" "$x" "$y"
  xdotool click "${5:-1}"
}

keys() { xdotool key --delay 40 "$@"; }

# A manager's own keys (Alt+F4, the window menu) act on the active window,
# and a new window becomes active a moment after the manager lists it: keys
# sent before then close or open nothing.
window_is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$wid" ]]; }
wait_active() {
  [[ -z $ewmh ]] || wait_until 60 window_is_active || fail "the window did not become active"
}

wait_for_exit() {
  local pid=$app_pid
  wait_until 60 process_ended "$pid" || fail "the program did not end after ${1:-"Close"}"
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

write_file() { printf '%s\r\n' "$@" >"$settings"; }

saved_place() {
  local x y
  x=$(tr -d '\r' <"$settings" | sed -n 's/^xPos=//p')
  y=$(tr -d '\r' <"$settings" | sed -n 's/^yPos=//p')
  echo "$x,$y"
}

# Asks the window to close in one of the ways that a user has. Openbox offers
# all but wm-delete; twm offers the "Close" button and wm-delete, its Delete
# on Alt+F4 here, over the window or over its icon while it is minimised.
close_by() {
  case $1 in
    button) click_at "${CLOSE[@]}" ;;
    close-box)   # the right end of openbox's title bar
      xdotool mousemove $((frame_x + frame_w - 10)) $((frame_y + 10)) click 1 ;;
    alt-f4) wait_active; keys Alt_L+F4 ;;
    window-menu) wait_active; keys Alt_L+space; sleep 0.3; keys Up Return ;;   # Close is the last item
    task-bar) wmctrl -i -c "$wid" ;;
    wm-delete)
      local icon x y
      if iconic; then
        icon=$(xprop -id "$wid" WM_STATE | awk '/icon window/ { print $NF }')
        read -r x y < <(absolute_corner "$icon")
        xdotool mousemove $((x + 5)) $((y + 5))
      else
        xdotool mousemove --window "$wid" 10 10
      fi
      sleep 0.2
      keys Alt_L+F4 ;;
  esac
}

# Whether the window manager holds the window $wid minimised (ICCCM WM_STATE).
iconic() { xprop -id "$wid" WM_STATE | grep -q 'window state: Iconic'; }

# Layout rectangles (left, top, width, height) of the controls used here.
read -r -a EDIT_SOUND <<<"${layout[EditLyd]}"
read -r -a CLOSE <<<"${layout[BitBtn6]}"
read -r -a CHECK_TOP <<<"${layout[ChkTop]}"
CHECK_TOP[2]=${CHECK_TOP[3]}   # the box at the left of "Always on top"

# 1. Fresh start in an empty folder at the designed place, closed at once.
[[ ! -e $settings ]] || fail "scratch folder not empty"
start_program
focus_without_manager
[[ $frame_x -eq 192 && $frame_y -eq 107 ]] ||
  fail "a fresh window's frame opened at $frame_x, $frame_y, not at 192, 107"
click_at "${CLOSE[@]}"
wait_for_exit
first=(
  '[Quovara]' 'xPos=192' 'yPos=107'
  'Hours=1' 'Minutes=30' 'Seconds=0' 'Megabyte=650' 'Sound=128' 'Video=910'
  'ByteType=0' 'AlwaysOnTop=0' 'Add=0' 'AddValue=0' 'Round=1'
)
expect_file "${first[@]}"
echo "ok 1: a fresh start at the designed place; closing saved the defaults and that place"
cp "$settings" "$work/first.ini"

# 2. A second start restores every value: closing it at once writes the same bytes.
start_program
[[ $frame_x -eq 192 && $frame_y -eq 107 ]] ||
  fail "the second start opened at $frame_x, $frame_y, not at the saved 192, 107"
click_at "${CLOSE[@]}"
wait_for_exit
cmp -s "$work/first.ini" "$settings" || fail "the second start did not restore the saved values"
echo "ok 2: a second start shows the same values"

# 3. Loaded places. The X server holds a window's position in 16 signed
# bits. A place it can hold is shown there, or where the window manager puts
# a window asked for beyond the screen (openbox and twm keep part of it on the
# screen), and closing saves where the window is. A place beyond that range
# is shown where the highest place, 32767, is shown, never wrapped round to
# the other side, and saved back as loaded while the window has not moved
# (each row: the loaded value and the value saved). A negative or unreadable
# edge centres the window, which then saves its centred place.
close_from_keyboard() {   # the window may lie off the screen, out of the mouse's reach
  timeout 5 xdotool windowfocus --sync "$wid" || true
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab   # to "Close"
  keys KP_Enter
}
start_at() {   # $1: the loaded place, both edges
  write_file "xPos=$1" "yPos=$1" 'Unsaved=1'
  start_program
  shown="$frame_x,$frame_y"
}
close_and_check_saved() {   # $1: the loaded place, $2: the place to be saved
  if [[ -n $ewmh ]]; then wmctrl -i -c "$wid"; else close_from_keyboard; fi
  wait_for_exit "closing the window loaded at $1"
  grep -q '^Unsaved=' "$settings" && fail "closing the window loaded at $1 did not save"
  [[ $(saved_place) == "$2" ]] ||
    fail "the window loaded at $1 and shown at $shown saved $(saved_place), not $2"
}
start_at 32767
highest=$shown
if [[ -z $wm && $highest != 32767,32767 ]]; then
  fail "the window loaded at 32767 shows at $highest"
fi
close_and_check_saved 32767 "$highest"
start_at 5000
[[ -n $wm || $shown == 5000,5000 ]] || fail "the window loaded at 5000 shows at $shown"
close_and_check_saved 5000 "$shown"
for row in 32768:32768 40000:40000 2147483647:2147483647 '$7FFFFFFF:2147483647'; do
  start_at "${row%%:*}"
  [[ $shown == "$highest" ]] ||
    fail "the window loaded at ${row%%:*} shows at $shown, not at $highest as 32767 does"
  close_and_check_saved "${row%%:*}" "${row#*:},${row#*:}"
done
start_at -1
centre="$(((1024 - frame_w) / 2)),$(((768 - frame_h) / 2))"
[[ $shown == "$centre" ]] || fail "the window loaded at -1 shows at $shown, not centred at $centre"
close_and_check_saved -1 "$centre"
write_file 'xPos=40000' 'yPos=abc' 'Unsaved=1'   # a left edge, and centred all the same
start_program
shown="$frame_x,$frame_y"
[[ $shown == "$centre" ]] || fail "the window loaded at 40000,abc shows at $shown, not centred"
close_and_check_saved 40000,abc "$centre"
echo "ok 3: loaded places: 32767 and beyond show at $highest, and beyond 32767 are saved as loaded"

[[ -n $wm ]] || exit 0

# 4. Under a window manager: a misplaced window is centred by its outer
# frame, and is active when it appears.
write_file 'xPos=-8' 'yPos=20'
start_program
if [[ -n $ewmh ]]; then
  active=$(xdotool getactivewindow 2>/dev/null || true)
  [[ $active == "$wid" ]] || fail "the window is not active when it appears (active: $active)"
fi
centre_x=$(((1024 - frame_w) / 2)) centre_y=$(((768 - frame_h) / 2))
[[ $frame_x -eq $centre_x && $frame_y -eq $centre_y ]] ||
  fail "the frame ($frame_w x $frame_h) is at $frame_x, $frame_y, not centred at $centre_x, $centre_y"
click_at "${CLOSE[@]}"
wait_for_exit
[[ $(saved_place) == "$centre_x,$centre_y" ]] ||
  fail "a centred window saved $(saved_place), not its frame's $centre_x,$centre_y"
echo "ok 4: the window is centred by its frame at $centre_x, $centre_y${ewmh:+, and active}"

# 5. Twenty quick starts and closes: the saved place is always the frame's.
close_at_once() {
  local ways=3
  [[ -n $ewmh ]] || ways=1   # twm: only the "Close" button
  case $(($1 % ways)) in
    0) click_at "${CLOSE[@]}" ;;
    1) wmctrl -i -c "$wid" ;;
    2) wait_active; keys Alt_L+F4 ;;
  esac
  wait_for_exit "close number $1"
}
for round in $(seq 10); do
  write_file 'xPos=-1' 'yPos=-1'
  start_program
  close_at_once "$round"
  [[ $(saved_place) == "$centre_x,$centre_y" ]] ||
    fail "centred start $round saved $(saved_place), not the frame's $centre_x,$centre_y"
done
write_file 'xPos=300' 'yPos=200'
for round in $(seq 10); do
  start_program
  close_at_once "$round"
  [[ $(saved_place) == "300,200" ]] ||
    fail "start $round from the saved place 300,200 saved $(saved_place)"
done
echo "ok 5: 20 starts and closes, the saved place never moved"

# 6. Minimising does not change the window's place: closing after a restore
# in each way the manager offers, and closing while minimised, save the
# normal place, whether the manager has done minimising or not. Openbox moves
# the hidden frame towards a task bar for a moment after it has marked the
# window minimised; to close the window in that moment, the manager is held
# still (SIGSTOP) once it has passed the close request on, with the frame on
# its way, until the program has ended.
minimise() {
  xdotool windowminimize "$wid"
  wait_until 60 iconic || fail "the window was not minimised"
}
close_while_minimising() {   # $1: the way of closing
  local frame normal
  frame=$(parent_of "$wid")
  normal=$(xwininfo -id "$frame" | awk '/Relative upper-left/ { printf "%s ", $NF }')
  xdotool windowminimize "$wid"
  close_by "$1"
  sleep 0.05
  kill -STOP "$wm_pid"
  # (The frame is gone if the program has ended already.)
  [[ $(xwininfo -id "$frame" 2>/dev/null | awk '/Relative upper-left/ { printf "%s ", $NF }') != "$normal" ]] ||
    echo "note: openbox was not moving the frame when it was held"
  for _ in $(seq 30); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && echo "note: the close request reached the program after the animation"
  kill -CONT "$wm_pid"
}

# Succeeds once the window is shown again with its frame at 300, 200.
back_in_place() {
  ! iconic && xwininfo -id "$wid" | grep -q IsViewable || return 1
  read_geometry "$wid"
  [[ $frame_x -eq 300 && $frame_y -eq 200 ]]
}
restore() {
  if [[ -n $ewmh ]]; then
    wmctrl -i -a "$wid"
  else   # De-Iconify over twm's icon
    local icon x y
    icon=$(xprop -id "$wid" WM_STATE | awk '/icon window/ { print $NF }')
    read -r x y < <(absolute_corner "$icon")
    xdotool mousemove $((x + 5)) $((y + 5))
    sleep 0.2
    keys Alt_L+F3
  fi
  wait_until 60 back_in_place ||
    fail "the restored window is at $frame_x, $frame_y, not back at 300, 200"
  sleep 0.5   # the end of the manager's animation
}
start_changed() {
  write_file 'xPos=300' 'yPos=200' 'Unsaved=1'
  start_program
  focus_without_manager
  click_at "${EDIT_SOUND[@]}"
  sound=$RANDOM
  xdotool type --delay 30 "$sound"
}
check_saved() {   # $1: how the window was closed
  wait_for_exit "$1"
  tr -d '\r' <"$settings" | grep -qx "Sound=$sound" || fail "$1 did not save the changed box"
  [[ $(saved_place) == "300,200" ]] || fail "$1 saved the place $(saved_place), not 300,200"
}
if [[ -n $ewmh ]]; then
  restored_ways=(button close-box alt-f4 window-menu task-bar)
  minimised_ways=(task-bar)
  moments=(minimising minimised)   # during openbox's animation, and after it
else
  restored_ways=(button wm-delete)
  minimised_ways=(wm-delete)
  moments=(minimised)
fi
for way in "${restored_ways[@]}"; do
  start_changed
  minimise
  restore
  close_by "$way"
  check_saved "closing by $way after a restore"
done
for way in "${minimised_ways[@]}"; do
  for moment in "${moments[@]}"; do
    start_changed
    if [[ $moment == minimising ]]; then
      close_while_minimising "$way"
    else
      minimise
      close_by "$way"
    fi
    check_saved "closing by $way while minimised ($moment)"
  done
done
echo "ok 6: closing after a restore (${restored_ways[*]}) and while minimised (${minimised_ways[*]}) saved the normal place"

[[ -n $ewmh ]] || exit 0

# 7. Each of the five ways of closing saves and ends the program. The file
# holds a line that only a save removes.
for way in button close-box alt-f4 window-menu task-bar; do
  write_file 'xPos=300' 'yPos=200' "Sound=$RANDOM" 'Unsaved=1'
  start_program
  close_by "$way"
  wait_for_exit "closing by $way"
  grep -q '^Unsaved=' "$settings" && fail "closing by $way did not save"
  [[ $(saved_place) == "300,200" ]] || fail "closing by $way saved the place $(saved_place)"
done
echo "ok 7: the five ways of closing each saved the settings and ended the program"

# 8. "Always on top" keeps the window above another, active window.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | sed 's/.*# //'; }
above() {   # whether window $1 lies above window $2
  local list i=0 a=-1 b=-1
  for w in $(stacking); do
    [[ $((w)) -eq $1 ]] && a=$i
    [[ $((w)) -eq $2 ]] && b=$i
    i=$((i + 1))
  done
  ((a > b && b >= 0))
}
write_file 'xPos=300' 'yPos=200' 'AlwaysOnTop=1'
start_program
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the window is not kept above"
xmessage -geometry +250+150 "another window" &
other_pid=$!
other=$(timeout 120 xdotool search --sync --onlyvisible --class xmessage | head -n1)
xdotool windowactivate --sync "$other"
sleep 0.3
above "$wid" "$other" || fail "the window went below the active other window"
click_at "${CHECK_TOP[@]}"
sleep 0.3
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "the window is still kept above"
xdotool windowactivate --sync "$other"
sleep 0.3
above "$other" "$wid" || fail "the other window did not come above the ordinary window"
kill "$other_pid"; wait "$other_pid" 2>/dev/null || true; other_pid=
wmctrl -i -c "$wid"
wait_for_exit
grep -q '^AlwaysOnTop=0' "$settings" || fail "unchecking \"Always on top\" was not saved"
echo "ok 8: \"Always on top\" stayed above another window, and unchecked it did not"
