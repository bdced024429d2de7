#!/usr/bin/env bash
# Runs the table of window cases (window_cases.txt) against one window, with
# real keys and clicks through xdotool, in a private Xvfb with openbox.
#
#   window_cases.sh qt <path of quovara> <path of quovara_layout_rectangles>
#   window_cases.sh win32 <cross build folder>
#
# The Qt window is read over AT-SPI (atspi_probe.py), in a session bus and
# an accessibility bus of this run's own; the Windows window (quovara.exe
# under Wine, in the prefix that WINEPREFIX names, whose server is started
# again on this display and stopped at the end) by the probe that
# tests/win32/window_probe.cpp builds. Both answer the same questions (a
# box's text, a check box's state, the focus, the error box), so that a case
# is written once; what only one window can be asked, or answers otherwise,
# is the adapter's below, and the table's header lists every difference.
# Controls are found by the layout table (quovara_layout_rectangles), bells
# are counted by xkbevd, and every step waits for the state it expects,
# never for a fixed time. QUOVARA_WINDOW_CASE=TEXT runs only the cases whose
# title holds TEXT.
#
# Exits 77 (skipped) when a tool is missing, 1 when a case fails (the others
# still run).
set -euo pipefail

window=${1:?usage: window_cases.sh qt|win32 ...}
here=$(cd "$(dirname "$0")" && pwd)
table=$here/window_cases.txt

skip() { echo "SKIP: $* (scripts/install-deps.sh --test installs it)"; exit 77; }

tools=(Xvfb openbox xdotool xkbevd xkbbell wmctrl)
case $window in
  qt)
    program=${2:?usage: window_cases.sh qt <quovara> <quovara_layout_rectangles>}
    rectangles_program=${3:?usage: window_cases.sh qt <quovara> <quovara_layout_rectangles>}
    tools+=(xprop xwininfo dbus-run-session /usr/libexec/at-spi-bus-launcher)
    ;;
  win32)
    cross=${2:?usage: window_cases.sh win32 <cross build folder>}
    program=$cross/win32/quovara.exe
    probe_exe=$cross/tests/win32/quovara_window_probe.exe
    rectangles_program=$cross/tests/window_cases/quovara_layout_rectangles.exe
    : "${WINEPREFIX:?the Wine prefix comes from the caller}"
    tools+=(wine wineserver)
    ;;
  *) echo "window_cases.sh: no window '$window' (qt or win32)" >&2; exit 64 ;;
esac
for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done
for file in "$program" "$rectangles_program" ${probe_exe:+"$probe_exe"}; do
  [[ -f $file ]] || { echo "FAIL: no $file"; exit 1; }
done

if [[ $window == qt && ${QUOVARA_WINDOW_CASES_SESSION:-} != 1 ]]; then
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
  # A session bus of this run's own, gone with it.
  export QUOVARA_WINDOW_CASES_SESSION=1
  exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

xvfb_pid=
wm_pid=
bells_pid=
bus_pid=
source "$here/../../scripts/lib/scratch.sh"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/wait.sh"
source "$here/../../scripts/lib/x_frame.sh"
scratch_folder bells_pid bus_pid wm_pid xvfb_pid
if [[ $window == win32 ]]; then
  trap 'wineserver -k 2>/dev/null || true; scratch_cleanup' EXIT
fi

# --- The screen: Xvfb, openbox, and a count of the bells ---------------------

start_private_xvfb "$work" 2>&1 || { echo "FAIL: Xvfb did not start"; exit 1; }
# Debian's configuration, whatever the user running the test has.
export HOME=$work XDG_CONFIG_HOME=$work/config
openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/wm.log" 2>&1 &
wm_pid=$!
manager_running() { wmctrl -m >/dev/null 2>&1; }
wait_until 60 manager_running || { echo "FAIL: openbox did not start"; exit 1; }

# Every bell on the display (the default beep of either window rings it)
# adds a line to $work/bells. A bell of our own shows that the count runs.
echo "Bell() shell \"echo bell >>$work/bells\"" >"$work/xkbevd.cf"
: >"$work/bells"
xkbevd -cfg "$work/xkbevd.cf" >"$work/xkbevd.log" 2>&1 &
bells_pid=$!
bells() { wc -l <"$work/bells"; }
rung_since_start() { (($(bells) - bells_before >= $1)); }
bells_before=0
# xkbevd is ready once it has turned the audible bell off (its first act).
xkbevd_ready() { grep -q 'disabling the audible bell' "$work/xkbevd.log"; }
wait_until 60 xkbevd_ready || { echo "FAIL: xkbevd did not start"; exit 1; }
xkbbell
wait_until 60 rung_since_start 1 || { echo "FAIL: xkbevd counts no bells"; exit 1; }

# --- The adapters ---------------------------------------------------------------
# Each window answers:
#   <window>_prepare               once, before the first case
#   <window>_start DIR             starts the program in DIR; returns once its
#                                  window is up with the focus in the hours box
#   <window>_probe COMMAND [NAME]  / <window>_probe until SECONDS ANSWER ...
#                                  the questions of window_probe.cpp
#   <window>_client                the client area: left top width height
#   <window>_place                 the outer frame's left and top
#   <window>_topmost               1 when the window stays on top, else 0
#   <window>_close_by_manager      the window manager's close request
#   <window>_takes_keys WHICH      waits until keys reach the program's
#                                  window (WHICH: window) or its error box
#                                  (box), as far as the program can tell
# The probes take the layout's names; the Qt adapter asks AT-SPI by the
# names a screen reader hears.

qt_prepare() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  bus_pid=$!
}
qt_start() {
  (cd "$1" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./"$(basename "$program")") \
    >"$1/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name "^${caption//./\\.}\$" | head -n1) ||
    fail "the window \"$caption\" did not appear"
  [[ -n $wid ]] || fail "the window \"$caption\" did not appear"
  wait_until 60 listed_by_manager || fail "the window manager did not take the window"
}
listed_by_manager() { xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$wid")"; }
qt_probe() {
  local arguments=("$@") at=0
  if [[ $1 == until ]]; then
    at=3
    # The focus is answered with the name that the reader hears.
    [[ $4 == focus && $3 != none ]] && arguments[2]=${reader[$3]}
  fi
  if ((${#arguments[@]} > at + 1)); then arguments[at + 1]=${reader[${arguments[at + 1]}]}; fi
  /usr/bin/python3 "$here/atspi_probe.py" "${arguments[@]}"
}
qt_client() { read_geometry "$wid"; echo "$client_x $client_y $client_w $client_h"; }
qt_place() { read_geometry "$wid"; echo "$frame_x $frame_y"; }
qt_topmost() {
  if xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then echo 1; else echo 0; fi
}
qt_close_by_manager() { wmctrl -i -c "$wid"; }
# Qt takes the keys that the X server gives it.
qt_takes_keys() { :; }

win32_prepare() {
  # The prefix draws on this display from now on: its server starts again
  # here, at 96 dots per inch. The faces of Debian's fonts-wine ("MS Sans
  # Serif", Tahoma) go into its fonts folder, where Wine finds them by name.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p
}
win32_start() {
  cp "$program" "$1/quovara.exe"
  (cd "$1" && exec wine quovara.exe >"$1/app.log" 2>&1) &
  app_pid=$!
}
win32_probe() { wine "$probe_exe" "$@" 2>"$work/probe.err" | tr -d '\r'; }
win32_client() { win32_probe client; }
win32_place() { win32_probe window | awk '{ print $1, $2 }'; }
win32_topmost() { win32_probe topmost; }
win32_close_by_manager() { win32_probe close >/dev/null; }
win32_takes_keys() { wait_for_answer "Wine did not give the $1 the keys" "$1" foreground; }

# --- The layout table -------------------------------------------------------------

declare -A kind rectangle reader layout_name
caption=
while IFS=$'\t' read -r name control_kind left top width height heard; do
  kind[$name]=$control_kind
  rectangle[$name]="$left $top $width $height"
  reader[$name]=$heard
  layout_name[$heard]=$name
  [[ $name == TForm1 ]] && caption=$heard
done < <(if [[ $window == win32 ]]; then wine "$rectangles_program" | tr -d '\r'; else "$rectangles_program"; fi)
[[ -n $caption ]] || { echo "FAIL: the layout table names no window"; exit 1; }

# --- The table of cases -------------------------------------------------------------

declare -A difference
titles=() only=() steps=()
current=-1
last_difference=
while IFS= read -r line || [[ -n $line ]]; do
  [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
  if [[ $line =~ ^difference\ ([a-z0-9-]+):\ (.*)$ ]]; then
    last_difference=${BASH_REMATCH[1]}
    difference[$last_difference]=${BASH_REMATCH[2]}
  elif [[ $line =~ ^case\ (.*)\ \[(qt|win32)\ only:\ ([a-z0-9-]+)\]$ ]]; then
    titles+=("${BASH_REMATCH[1]}") only+=("${BASH_REMATCH[2]}:${BASH_REMATCH[3]}") steps+=("")
    current=$((${#titles[@]} - 1)) last_difference=
  elif [[ $line =~ ^case\ (.*)$ ]]; then
    titles+=("${BASH_REMATCH[1]}") only+=("") steps+=("")
    current=$((${#titles[@]} - 1)) last_difference=
  elif [[ $line =~ ^[[:space:]]+(.*)$ && -n $last_difference ]]; then
    difference[$last_difference]+=" ${BASH_REMATCH[1]}"
  elif [[ $line =~ ^[[:space:]]+(.*)$ && $current -ge 0 ]]; then
    steps[current]+="${BASH_REMATCH[1]}"$'\n'
  else
    echo "FAIL: window_cases.txt: a line of no case: $line"
    exit 1
  fi
done <"$table"

# A step or case kept to one window names a difference of the header.
applies() {   # $1: "window:difference" or empty
  [[ -z $1 ]] && return 0
  [[ -n ${difference[${1#*:}]:-} ]] ||
    fail "window_cases.txt names the difference '${1#*:}', which its header does not list"
  [[ ${1%%:*} == "$window" ]]
}

# --- Running a case ---------------------------------------------------------------
# Each case runs in a subshell of its own: a failure ends that case (and its
# program) and the run goes on with the next.

app_pid=
case_dir=
case_index=0
case_folders=0
shown_place=
box_up=
client=
step=

fail() {
  echo "FAIL: case \"$title\", step \"$step\": $*"
  if [[ -n $case_dir && -f $case_dir/Quovara.ini ]]; then
    echo "--- settings file:"; cat -A "$case_dir/Quovara.ini"
  fi
  if [[ -n $case_dir && -s $case_dir/app.log ]]; then echo "--- program output:"; cat "$case_dir/app.log"; fi
  exit 1
}

stop_program() {
  if [[ -n $app_pid ]] && ! process_ended "$app_pid"; then
    kill "$app_pid" 2>/dev/null || true
    [[ $window == win32 ]] && { wine "$probe_exe" close >/dev/null 2>&1 || true; }
    wait_until 60 process_ended "$app_pid" || true
  fi
}

probe() { "${window}_probe" "$@"; }
# Waits until the probe's COMMAND [NAME] answers ANSWER: WHAT ANSWER COMMAND [NAME].
wait_for_answer() {
  local what=$1 wanted=$2
  shift 2
  probe until 120 "$wanted" "$@" >/dev/null 2>"$work/probe.err" && return
  local answer
  answer=$(tr -d '\r' <"$work/probe.err")
  # A control that AT-SPI names as a reader hears it, named as in the layout.
  [[ $answer == "still "* && -n ${layout_name[${answer#still }]:-} ]] &&
    answer="still ${layout_name[${answer#still }]}"
  fail "$what ($answer)"
}

new_case_folder() {
  case_folders=$((case_folders + 1))
  case_dir=$work/case$case_index.$case_folders
  mkdir "$case_dir"
}

# Starts the program; $1: the settings file's lines ("a | b | c") or none,
# $2: the line end.
start_program() {
  if [[ -n ${1:-} ]]; then
    local lines=() line
    IFS='|' read -r -a lines <<<"$1"
    : >"$case_dir/Quovara.ini"
    for line in "${lines[@]}"; do
      line=${line# } line=${line% }
      printf '%s%s' "$line" "$2" >>"$case_dir/Quovara.ini"
    done
  fi
  [[ $window == qt ]] && cp "$program" "$case_dir/"
  bells_before=$(bells)
  box_up=
  "${window}_start" "$case_dir"
  wait_for_answer "the window did not come up with the focus in the hours box" EditHour focus
  client=
}

# Keys go to the window that the X server gives the input focus: the
# program's, once the manager has made it active, or its error box while
# one is up. The program's own focus may be set before that.
active_window_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
window_active() { [[ $(active_window_name) == "$1" ]]; }
keys_reach_the_window() {
  local wanted=$caption which=window
  [[ -n $box_up ]] && wanted=$box_up which=box
  wait_until 120 window_active "$wanted" ||
    fail "the window \"$wanted\" is not active (\"$(active_window_name)\" is)"
  "${window}_takes_keys" "$which"
}

# The screen point where a click reaches the control: its middle, or for a
# check box or radio button the middle of its mark (ChkAdd's caption lies
# partly under the percentage box). The client area is read at the first
# click after a start: the window does not move while it runs.
click_point() {
  local left top width height x y client_left client_top client_width client_height
  read -r left top width height <<<"${rectangle[$1]}"
  read -r client_left client_top client_width client_height <<<"$client"
  case ${kind[$1]} in
    check | radio) x=$((left * 2 + height)) ;;
    *) x=$((left * 2 + width)) ;;
  esac
  y=$((top * 2 + height))
  # Halves of layout pixels, scaled as the client area is.
  read -r _ _ layout_width _ <<<"${rectangle[TForm1]}"
  echo $((client_left + x * client_width / layout_width / 2)) \
    $((client_top + y * client_width / layout_width / 2))
}

click() {
  [[ -n ${kind[$1]:-} ]] || fail "the layout has no control $1"
  [[ -n $client ]] || client=$("${window}_client")
  local button=1
  case ${2:-} in
    right) button=3 ;;
    middle) button=2 ;;
  esac
  local point
  point=$(click_point "$1")
  # xdotool waits for a move to happen, so none is asked for where the
  # pointer is already (the same control clicked again).
  if [[ $(pointer_place) != "$point" ]]; then xdotool mousemove --sync $point; fi
  xdotool click "$button"
}
pointer_place() { xdotool getmouselocation | sed 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/'; }

settings_lines() { tr -d '\r' <"$case_dir/Quovara.ini"; }

close_by() {
  shown_place=$("${window}_place")
  case $1 in
    button) click BitBtn6 ;;
    alt+F4) keys_reach_the_window; xdotool key alt+F4 ;;
    manager) "${window}_close_by_manager" ;;
    *) fail "no way of closing '$1'" ;;
  esac
  program_gone "closing by $1"
}

# The program ends with the exit status 0 (under the sanitizers, a finding
# at the end changes it).
program_gone() {
  wait_until 120 process_ended "$app_pid" || fail "$1 did not end the program"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "the program ended with the exit status $status"
  [[ -f $case_dir/Quovara.ini ]] || fail "$1 wrote no settings file"
}

expect_place() {
  local left top width height want_left want_top screen_width screen_height
  case $window in
    qt) read_geometry "$wid"; left=$frame_x top=$frame_y width=$frame_w height=$frame_h ;;
    win32)
      local right bottom
      read -r left top right bottom _ < <(probe window)
      width=$((right - left)) height=$((bottom - top)) ;;
  esac
  if [[ $1 == centred ]]; then
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    want_left=$(((screen_width - width) / 2)) want_top=$(((screen_height - height) / 2))
  else
    read -r want_left want_top <<<"$1"
  fi
  [[ $left == "$want_left" && $top == "$want_top" ]] ||
    fail "the window lies at $left $top, not at $want_left $want_top"
}

# Waits for the beeps expected; one more than that, rung by then, fails too.
expect_beeps() {
  local wanted=$1
  wait_until 60 rung_since_start "$wanted" || true
  local rung=$(($(bells) - bells_before))
  ((rung == wanted)) || fail "$rung beeps since the start, not $wanted"
}

expect_settings_lines() {   # $1: present or absent; $2: the lines "a | b"
  local lines=() line
  IFS='|' read -r -a lines <<<"$2"
  for line in "${lines[@]}"; do
    line=${line# } line=${line% }
    if settings_lines | grep -qxF -- "$line"; then
      [[ $1 == present ]] || fail "the settings file holds $line"
    else
      [[ $1 == absent ]] || fail "the settings file lacks $line"
    fi
  done
}

expect_settings_file() {
  local lines=() line
  IFS='|' read -r -a lines <<<"$1"
  : >"$work/expected.ini"
  for line in "${lines[@]}"; do
    line=${line# } line=${line% }
    printf '%s\r\n' "$line" >>"$work/expected.ini"
  done
  cmp -s "$work/expected.ini" "$case_dir/Quovara.ini" ||
    fail "the settings file differs from $(cat -A "$work/expected.ini")"
}

run_step() {
  local line=$1
  if [[ $line =~ ^\[(qt|win32)\ only:\ ([a-z0-9-]+)\]\ (.*)$ ]]; then
    applies "${BASH_REMATCH[1]}:${BASH_REMATCH[2]}" || return 0
    line=${BASH_REMATCH[3]}
  fi
  step=$line; [[ -z ${QUOVARA_WINDOW_CASES_TRACE:-} ]] || echo "  [$SECONDS s] $line"
  local name
  case $line in
    'start') new_case_folder; start_program ;;
    'start again') start_program ;;
    'start with file: '*) new_case_folder; start_program "${line#*: }" $'\r\n' ;;
    'start with LF file: '*) new_case_folder; start_program "${line#*: }" $'\n' ;;
    'click '*) click ${line#click } ;;
    'type '*)
      read -r name text <<<"${line#type }"
      click "$name"
      keys_reach_the_window
      xdotool type --delay 30 "$text"
      wait_for_answer "typing $text into $name" "$text" text "$name" ;;
    'key '*) keys_reach_the_window; xdotool key --delay 40 ${line#key } ;;
    'walk '*)
      local key=${line#walk } stop
      key=${key%%:*}
      for stop in ${line#*: }; do
        keys_reach_the_window
        xdotool key "$key"
        wait_for_answer "$key did not go on to $stop" "$stop" focus
      done ;;
    'close by '*) close_by "${line#close by }" ;;
    'expect gone') program_gone "the step before" ;;
    'expect text '*)
      name=${line#expect text } name=${name%% =*}
      local wanted=${line#* = }
      [[ $line == *' =' ]] && wanted=
      wait_for_answer "$name does not read \"$wanted\"" "$wanted" text "$name" ;;
    'expect checked '*) wait_for_answer "${line#expect checked } is not checked" 1 checked "${line#expect checked }" ;;
    'expect unchecked '*) wait_for_answer "${line#expect unchecked } is checked" 0 checked "${line#expect unchecked }" ;;
    'expect shown '*) wait_for_answer "${line#expect shown } is hidden" 1 shown "${line#expect shown }" ;;
    'expect hidden '*) wait_for_answer "${line#expect hidden } is shown" 0 shown "${line#expect hidden }" ;;
    'expect focus '*) wait_for_answer "the focus is elsewhere" "${line#expect focus }" focus ;;
    'expect no box') wait_for_answer "an error box is up" none box; box_up= ;;
    'expect box '*)
      local box_caption=${line#expect box } message
      message=${box_caption#*: } box_caption=${box_caption%%: *}
      wait_for_answer "no error box with that text" "$box_caption"$'\t'icon$'\t'"$message" box
      box_up=$box_caption ;;
    'expect beeps '*) expect_beeps "${line#expect beeps }" ;;
    'expect topmost') wait_until 120 test "$("${window}_topmost")" = 1 || fail "the window is not top-most" ;;
    'expect not topmost') wait_until 120 test "$("${window}_topmost")" = 0 || fail "the window is still top-most" ;;
    'expect place '*) expect_place "${line#expect place }" ;;
    'expect settings: '*) expect_settings_lines present "${line#*: }" ;;
    'expect no settings: '*) expect_settings_lines absent "${line#*: }" ;;
    'expect settings file: '*) expect_settings_file "${line#*: }" ;;
    'expect saved place as shown')
      local saved
      saved="$(settings_lines | sed -n 's/^xPos=//p') $(settings_lines | sed -n 's/^yPos=//p')"
      [[ $saved == "$shown_place" ]] || fail "saved the place $saved, not $shown_place where it was" ;;
    *) fail "window_cases.txt: no step '$line'" ;;
  esac
}

run_case() {
  local index=$1 line
  title=${titles[index]}
  trap stop_program EXIT
  while IFS= read -r line; do
    [[ -n $line ]] && run_step "$line"
  done <<<"${steps[index]}"
  step=
  [[ -z $app_pid ]] || fail "the case ended with the program running"
}

"${window}_prepare"
passed=0 failed=0 skipped=0
for index in "${!titles[@]}"; do
  title=${titles[index]}
  if [[ -n ${QUOVARA_WINDOW_CASE:-} && $title != *"$QUOVARA_WINDOW_CASE"* ]]; then continue; fi
  if ! applies "${only[index]}"; then
    echo "-- $title: not for this window (${only[index]#*:})"
    skipped=$((skipped + 1))
    continue
  fi
  case_index=$index
  started=$SECONDS
  set +e
  (set -e; run_case "$index")
  status=$?
  set -e
  if ((status == 0)); then
    echo "ok: $title ($((SECONDS - started)) s)"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "window cases ($window): $passed passed, $failed failed, $skipped for the other window"
((failed == 0))
