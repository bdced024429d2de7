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
# outside. Every step waits for the state it expects, never for a fixed time.
#
# What only this window can show:
#   0. the manifest in the program's resources, and no import of shell32
#      or ole32 (loaded only when needed);
#   1. the percentage box's look: the check box's wide caption with its gap
#      and its width, from the file and by a click; with its settings file
#      beside it, the program never loads shell32;
#   2. the layout at 96 and 192 dots per inch: the controls stacked as the
#      layout stacks them, every control where the
#      layout table puts it, scaled by one factor (the font's text height
#      over 13 in the designed face, the density over 96 above), no caption
#      wider than its room, also with the percentage box shown; a picture
#      of the window goes to the second argument (at 96 dots per inch) and
#      beside it (NAME-192dpi.png).
# Then the window cases that both windows share (tests/window_cases), run
# against this window.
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
# given lines when any are given; returns once the window is active with the
# focus in a control.
case_number=0
start() {
  case_number=$((case_number + 1))
  case_dir=$work/case$case_number
  mkdir "$case_dir"
  cp "$program" "$case_dir/quovara.exe"
  if (($#)); then printf '%s\r\n' "$@" >"$case_dir/Quovara.ini"; fi
  (cd "$case_dir" && exec wine quovara.exe >"$case_dir/app.log" 2>&1) &
  app_pid=$!
  # The window is up once the first tab stop has the focus.
  wait_for "the window did not come up with the focus in the hours box" EditHour focus
  local name x y
  centre=()
  while read -r name x y; do centre[$name]="$x $y"; done < <(probe centres)
}

# Ends the program by Alt+F4 and waits for it.
close_window() {
  xdotool key alt+F4
  wait_until 120 process_ended "$app_pid" || fail "case $case_number: Alt+F4 did not end the program"
  app_pid=
}

# The screen point at the middle of each control, read once the window is up.
declare -A centre
click() {
  [[ -n ${centre[$1]:-} ]] || fail "no control $1"
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centre[$1]} click "${2:-1}"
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

echo "window test: the percentage box's look"
WINEDEBUG=+pid,+loaddll start '[Quovara]' 'Add=1' 'AddValue=3.5'
is "Add=1 did not show the percentage box" 1 shown EditAdd
is "the wide caption" 'Add          % to video bitrate' text ChkAdd
is "the wide ChkAdd" '8 165 148 17' rect ChkAdd
click ChkAdd
wait_for "unchecking ChkAdd did not hide the box" 0 shown EditAdd
is "the narrow caption" 'Add % to video bitrate' text ChkAdd
is "the narrow ChkAdd" '8 165 121 17' rect ChkAdd
close_window
# The file beside the program decides its place: no known folder is asked
# for, and the shell's library stays unloaded for the whole run.
loaded=$(libraries_loaded "$case_dir/app.log")
grep -qxF user32.dll <<<"$loaded" || fail "case $case_number: no library loads were logged"
if grep -qxF shell32.dll <<<"$loaded"; then
  fail "case $case_number: a copy with its settings file beside it loaded shell32"
fi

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
  close_window
done
set_dpi 96

echo "window test: the window cases"
bash "$here/../window_cases/window_cases.sh" win32 "$cross" || fail "the window cases failed"

echo "window test: passed"
