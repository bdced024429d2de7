#!/usr/bin/env bash
# The Windows window (quovara.exe) under Wine, in a private Xvfb with
# openbox, driven with real keys and clicks through xdotool.
#
#   window_test.sh <cross build folder> [screenshot.png]
#
# Runs in the Wine prefix that WINEPREFIX names (its server is restarted on
# this display and stopped at the end). Each case starts a copy of
# quovara.exe in a folder of its own, so that its settings file lands there;
# the probe (quovara_window_probe.exe) reads the window's controls from
# outside, and the settings file written at close tells what the window held
# then. Every step waits for the state it expects, never for a fixed time.
#
#   0. the manifest in the program's resources, and no import of shell32
#      or ole32 (loaded only when needed);
#   1. the four Find commands, each on texts typed into clicked boxes;
#      "Close" saves them;
#   2. the unit switch by a left and a right click; the arrow key selects a
#      unit without converting; Alt+F4 saves;
#   3. Round all, the percentage box from the file and by click, Always on
#      top on and off, Clear all; with its settings file beside it, the
#      program never loads shell32;
#   4. a text that is no number: Find beeps; the unit switch shows the error
#      box, and "OK" leaves the unit and the text as they were;
#   5. the tab order forwards and back, Escape and Return in a box run
#      nothing, Return and the keypad's Enter on a focused button press it;
#   6. settings read at start: a negative place centres the window, a place
#      beyond the screen is kept, an unknown key and LF line ends are read,
#      and a saved "Always on top" starts the window top-most; the window
#      menu's Close saves;
#   7. the layout at 96 and 192 dots per inch: the controls stacked as the
#      layout stacks them, every control where the layout table puts it,
#      scaled by one factor (the font's text height over 13 in the designed
#      face, the density over 96 above), no caption wider than its room,
#      also with the percentage box shown; a picture of the window goes to
#      the second argument (at 96 dots per inch) and beside it
#      (NAME-192dpi.png).
set -euo pipefail

cross=${1:?usage: window_test.sh <cross build folder> [screenshot.png]}
screenshot=${2:-}
program=$cross/win32/quovara.exe
probe_exe=$cross/tests/win32/quovara_window_probe.exe
: "${WINEPREFIX:?the Wine prefix comes from the caller}"

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[[ -f $program && -f $probe_exe ]] || { echo "FAIL: no $program or $probe_exe"; exit 1; }

xvfb_pid=
wm_pid=
app_pid=
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/scratch.sh"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/wait.sh"
scratch_folder app_pid wm_pid xvfb_pid
trap 'wineserver -k 2>/dev/null || true; scratch_cleanup' EXIT

case_dir=
fail() {
  echo "FAIL: $*"
  if [[ -n $case_dir && -f $case_dir/Quovara.ini ]]; then
    echo "--- settings file:"; cat -A "$case_dir/Quovara.ini"
  fi
  probe controls 2>/dev/null || true
  exit 1
}

start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"
export HOME=$work XDG_CONFIG_HOME=$work/config
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/wm.log" 2>&1 &
wm_pid=$!

# The prefix draws on this display from now on: its server and desktop
# process start again here. The faces of Debian's fonts-wine ("MS Sans
# Serif", Tahoma) go into its fonts folder, where Wine finds them by name.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
set_dpi() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p
}
set_dpi 96

probe() { wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'; }
# Waits (inside one run of the probe) until the probe's command answers
# ANSWER: wait_for WHAT ANSWER COMMAND [NAME].
wait_for() {
  local what=$1
  shift
  wine "$probe_exe" until 120 "$@" >/dev/null 2>"$work/probe.err" ||
    fail "case $case_number: $what ($(tr -d '\r' <"$work/probe.err"))"
}
# Immediate checks: is NAME ANSWER COMMAND [NAME].
is() {
  local what=$1 wanted=$2
  shift 2
  [[ $(probe "$@") == "$wanted" ]] || fail "case $case_number: $what ($(probe "$@"))"
}

# Starts a copy of the program in a new folder, with a settings file of the
# given lines (CR LF, or LF with LF=1) when any are given; returns once the
# window is active with the focus in a control.
case_number=0
start() {
  case_number=$((case_number + 1))
  case_dir=$work/case$case_number
  mkdir "$case_dir"
  cp "$program" "$case_dir/quovara.exe"
  if (($#)); then
    local end=$'\r\n'
    [[ ${LF:-} == 1 ]] && end=$'\n'
    printf "%s$end" "$@" >"$case_dir/Quovara.ini"
  fi
  (cd "$case_dir" && exec wine quovara.exe >"$case_dir/app.log" 2>&1) &
  app_pid=$!
  # The window is up once the first tab stop has the focus.
  wait_for "the window did not come up with the focus in the hours box" EditHour focus
  local name x y
  centre=()
  while read -r name x y; do centre[$name]="$x $y"; done < <(probe centres)
}

# Ends the program by the way given and waits for it: the "Close" button,
# Alt+F4, or the window menu's Close command as a task bar sends it, which
# reaches a window beyond the screen too.
close_by() {
  case $1 in
    button) click BitBtn6 ;;
    alt+F4) xdotool key alt+F4 ;;
    menu) probe close ;;
  esac
  wait_until 120 process_ended "$app_pid" || fail "case $case_number: closing by $1 did not end the program"
  app_pid=
}

# The screen point at the middle of each control, read once the window is up.
declare -A centre
click() {
  [[ -n ${centre[$1]:-} ]] || fail "no control $1"
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centre[$1]} click "${2:-1}"
}

# Clicks a box (which selects its whole text) and types over it.
type_into() {
  click "$1"
  xdotool type --delay 20 "$2"
  wait_for "typing $2 into $1" "$2" text "$1"
}

press() { click "$1"; }

settings_have() {
  local line
  for line in "$@"; do
    tr -d '\r' <"$case_dir/Quovara.ini" | grep -qxF -- "$line" ||
      fail "case $case_number: the settings file lacks $line"
  done
}

# The manifest in the program's resources: common controls 6, and a window
# that follows each monitor's density (Wine reports the density whatever the
# program declares, so only the resources tell).
objcopy=x86_64-w64-mingw32-objcopy
"$objcopy" -O binary --only-section=.rsrc "$program" "$work/resources"
for declared in Microsoft.Windows.Common-Controls PerMonitorV2; do
  grep -aq "$declared" "$work/resources" || fail "the program's manifest lacks $declared"
done

# The shell's libraries cost every start that imports them; the settings
# file's lookup and a drop of files load them when they need them.
imports=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
for unwanted in shell32.dll ole32.dll; do
  if grep -qxF "$unwanted" <<<"$imports"; then fail "the program imports $unwanted"; fi
done

# The libraries that the program's own process loaded, lower case, from a
# log of WINEDEBUG=+pid,+loaddll (other processes that Wine started log
# there too). The process ids are hexadecimal, compared as text: as numbers
# "00e0" would be 0.
libraries_loaded() {
  awk -F: '/:trace:loaddll:.*Loaded L"/ {
      name = $0; sub(/.*Loaded L"/, "", name); sub(/".*/, "", name)
      process = $1 ""
      if (pid == "" && name ~ /quovara\.exe$/) pid = process
      if (pid != "" && process == pid) { sub(/.*\\/, "", name); print tolower(name) } }' "$1"
}

echo "window test: the four Find commands"
start
press BitBtn4
wait_for "Find video bitrate did not give 858" 858 text EditVideo
type_into EditVideo 910
press BitBtn3
wait_for "Find sound bitrate did not give 76" 76 text EditLyd
type_into EditLyd 128
press BitBtn2
wait_for "Find disk space did not give 684" 684 text EditMb
type_into EditMb 650
press BitBtn1
wait_for "Find video length did not give 1:25:30" 30 text EditSek
close_by button
settings_have Hours=1 Minutes=25 Seconds=30 Megabyte=650 Sound=128 Video=910

echo "window test: the unit switch"
start
click RBtnKb
wait_for "a click on Kilobyte did not convert 650 MB" 665600 text EditMb
is "Kilobyte is not selected after its click" 1 checked RBtnKb
click RBtnB 3
wait_for "a right click on Byte did not convert" 681574400 text EditMb
# The Up arrow on the focused unit selects the one above and converts nothing.
click RBtnB
wait_for "the click did not focus Byte" RBtnB focus
xdotool key Up
wait_for "Up did not select Kilobyte" 1 checked RBtnKb
is "selecting a unit by key converted" 681574400 text EditMb
close_by alt+F4
settings_have ByteType=1 Megabyte=681574400

echo "window test: Round all, the percentage box, Always on top, Clear all"
WINEDEBUG=+pid,+loaddll start '[Quovara]' 'xPos=192' 'yPos=107' 'Hours=2.5' 'Add=1' 'AddValue=3.5'
is "Add=1 did not show the percentage box" 1 shown EditAdd
is "the wide caption" 'Add          % to video bitrate' text ChkAdd
is "the wide ChkAdd" '8 165 148 17' rect ChkAdd
press BitBtn5
wait_for "Round all did not round 2.5 to 2" 2 text EditHour
is "Round all did not round the percentage" 4 text EditAdd
click ChkAdd
wait_for "unchecking ChkAdd did not hide the box" 0 shown EditAdd
is "the narrow caption" 'Add % to video bitrate' text ChkAdd
is "the narrow ChkAdd" '8 165 121 17' rect ChkAdd
is "the hidden box lost its text" 4 text EditAdd
click ChkTop
wait_for "Always on top did not make the window top-most" 1 topmost
click ChkTop
wait_for "unchecking Always on top left the window top-most" 0 topmost
click ChkTop
wait_for "Always on top did not come back" 1 topmost
press BitBtn7
wait_for "Clear all did not empty the boxes" '' text EditMb
close_by button
settings_have AlwaysOnTop=1 Add=0
if tr -d '\r' <"$case_dir/Quovara.ini" | grep -q '^Hours=.'; then fail "Clear all left the hours"; fi
# The file beside the program decides its place: no known folder is asked
# for, and the shell's library stays unloaded for the whole run.
loaded=$(libraries_loaded "$case_dir/app.log")
grep -qxF user32.dll <<<"$loaded" || fail "case $case_number: no library loads were logged"
if grep -qxF shell32.dll <<<"$loaded"; then
  fail "case $case_number: a copy with its settings file beside it loaded shell32"
fi

echo "window test: a text that is no number"
start
type_into EditMb abc
# Find answers with the beep alone: the box that comes up is the unit
# switch's, with its message.
press BitBtn2
click RBtnKb
wait_for "the unit switch showed no error box" \
  $'Quovara\ticon\t\'abc\' is not a valid floating point value.' box
xdotool key Return
wait_for "OK did not close the error box" none box
is "the unit changed after the error" 1 checked RBtnMb
is "the disk space changed after the error" abc text EditMb
close_by alt+F4
settings_have ByteType=0 Megabyte=abc

echo "window test: the tab order and the keys"
start
order=(EditMin EditSek EditMb EditLyd EditVideo RBtnMb BitBtn1 BitBtn2 BitBtn3
  BitBtn4 ChkTop ChkAdd ChkRound BitBtn5 BitBtn6 BitBtn7 EditHour)
for name in "${order[@]}"; do
  xdotool key Tab
  wait_for "Tab did not go on to $name" "$name" focus
done
xdotool key shift+Tab
wait_for "Shift+Tab did not go back to BitBtn7" BitBtn7 focus
for ((i = 0; i < 11; ++i)); do xdotool key shift+Tab; done
wait_for "Shift+Tab did not come back to the video box" EditVideo focus
xdotool key Escape Return Tab Tab Tab Tab Tab
wait_for "Tab did not reach the video Find" BitBtn4 focus
is "Escape or Return in a box ran a command" 910 text EditVideo
xdotool key Return
wait_for "Return on Find did not run it" 858 text EditVideo
xdotool key Tab Tab Tab Tab Tab
wait_for "Tab did not reach Close" BitBtn6 focus
xdotool key KP_Enter
wait_until 120 process_ended "$app_pid" || fail "the keypad's Enter on Close did not close"
app_pid=
settings_have Video=858

echo "window test: settings read at start"
start '[Quovara]' 'xPos=-8' 'yPos=40' 'Unsaved=1' 'Sound=96'
read -r left top right bottom _ < <(probe window)
((left == (1024 - (right - left)) / 2 && top == (768 - (bottom - top)) / 2)) ||
  fail "xPos=-8 did not centre the window: $left $top $right $bottom"
is "the file's Sound was not read" 96 text EditLyd
close_by alt+F4
settings_have "xPos=$left" "yPos=$top" Sound=96
LF=1 start '[Quovara]' 'xPos=5000' 'yPos=5000' 'AlwaysOnTop=1' 'Video=77'
read -r left top _ _ topmost < <(probe window)
((left == 5000 && top == 5000)) || fail "a place beyond the screen moved to $left $top"
((topmost == 1)) || fail "AlwaysOnTop=1 did not start the window top-most"
is "AlwaysOnTop=1 did not check Always on top" 1 checked ChkTop
is "a file of LF line ends was not read" 77 text EditVideo
close_by menu
settings_have xPos=5000 yPos=5000 AlwaysOnTop=1 Video=77

# The layout as the probe measures it: its first line names the text height;
# any further line is a misplaced control or a clipped caption.
layout_is_exact() {
  local report
  report=$(probe layout)
  echo "  $(head -1 <<<"$report")"
  if (($(wc -l <<<"$report") > 1)); then
    echo "$report"
    fail "case $case_number: the layout differs from the table"
  fi
}

for dpi in 96 192; do
  echo "window test: the layout at $dpi dots per inch"
  set_dpi "$dpi"
  start
  is "the controls are not stacked as the layout stacks them" "as the layout" stacking
  layout_is_exact
  if [[ -n $screenshot ]]; then
    read -r left top right bottom _ < <(probe window)
    picture=$screenshot
    [[ $dpi == 96 ]] || picture=${screenshot%.png}-${dpi}dpi.png
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" "$picture"
  fi
  click ChkAdd
  wait_for "ChkAdd did not show the box at $dpi dots per inch" 1 shown EditAdd
  layout_is_exact
  close_by alt+F4
done
set_dpi 96

echo "window test: passed"
