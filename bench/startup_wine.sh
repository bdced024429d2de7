#!/usr/bin/env bash
# Start-up cost of Quovara's Windows window (quovara.exe) under Wine, next to
# the smallest Win32 window that draws a line of text, under Xvfb.
#
#   bench/startup_wine.sh [--runs N] [--also NAME=PROGRAM.exe]... [--settings-beside]
#                         <Windows cross build folder>
#
#   --runs N                 measured runs of each program (default 20)
#   --also NAME=PROGRAM.exe  one more program to measure side by side, e.g.
#                            an earlier quovara.exe: --also before=old/quovara.exe
#   --settings-beside        a settings file beside the programs, as a portable
#                            copy has from its second start on: the one its
#                            first close writes with the window's defaults, so
#                            the window shows the same as without it. Without
#                            it, as at a first start or in an installed copy,
#                            Quovara asks the system for the Program Files
#                            folders (and the per-user folder where it may not
#                            write beside itself) to find its file's place.
#
# The cross build is scripts/test-windows.sh's (BUILD_DIR/cross), which holds
# win32/quovara.exe and the yardstick bench/minimal_window_win32.exe (the
# "label window": one static control in the window's face, built and linked
# as quovara.exe is, with its manifest). For each run of each program, from
# the moment its Wine process starts:
#   mapped   ms until the X server maps its window
#   drawn    ms until the window's content first changes (X DAMAGE)
#   cpu      ms of user and system time of the program's Wine process, to
#            the end of the run (it is stopped half a second after its first
#            frame); the Wine server's own share is not in it
#   memory   the peak resident memory of that process, KiB
#
# Fairness: one Wine prefix whose server is kept up for the whole run
# (wineserver -p), so that neither program pays for starting it or the
# prefix's desktop process; the programs run interleaved in a rotated order
# after one unmeasured run each, from one scratch folder, started by the
# Wine loader itself, not by the wine shell wrapper. Reported: the minimum of
# each measure, and the median (and range) of the ratios of Quovara to the
# label window paired run by run (with --also, each extra program to the
# label window and Quovara to it the same way), and the goal of at most 1.10x
# the label window to mapped. A number never fails the run; only a program or
# tool that cannot run does.
#
# The prefix is WINEPREFIX when set (scripts/test-windows.sh sets its own),
# else BUILD/wine-bench, made on first use; its server is stopped at the end.
# The helpers run_measured and x_window_events are built from bench/ into
# BUILD/bench-helpers (they need a C++ compiler and libxcb-damage0-dev).
set -euo pipefail

usage() { sed -n '5,6p' "$0" | sed 's/^# *//' >&2; exit 1; }

runs=20
extra_names=()
programs=()
settings_beside=
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --runs) runs=${2:?}; shift 2 ;;
    --also) [[ ${2:-} == ?*=?* ]] || usage; programs+=("$2"); extra_names+=("${2%%=*}"); shift 2 ;;
    --settings-beside) settings_beside=1; shift ;;
    *) usage ;;
  esac
done
[[ $# -eq 1 && -d $1 ]] || usage
cross=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
programs=(quovara="$cross/win32/quovara.exe" "${programs[@]}"
  label="$cross/bench/minimal_window_win32.exe")
for entry in "${programs[@]}"; do
  [[ -f ${entry#*=} ]] || { echo "no program at ${entry#*=}" >&2; exit 1; }
done
for tool in Xvfb dbus-daemon wine wineserver c++; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# The loader the wine wrapper script ends in, where it can be found.
loader=$(command -v wine64 || true)
[[ -n $loader ]] || loader=/usr/lib/wine/wine64
[[ -x $loader ]] || loader=$(command -v wine)

helpers=$cross/bench-helpers
mkdir -p "$helpers"
if [[ ! -x $helpers/run_measured || $here/run_measured.cpp -nt $helpers/run_measured ]]; then
  c++ -std=c++20 -O2 -o "$helpers/run_measured" "$here/run_measured.cpp"
fi
if [[ ! -x $helpers/x_window_events || $here/x_window_events.cpp -nt $helpers/x_window_events ]]; then
  c++ -std=c++20 -O2 -o "$helpers/x_window_events" "$here/x_window_events.cpp" -lxcb-damage -lxcb ||
    { echo "x_window_events needs libxcb-damage0-dev" >&2; exit 1; }
fi

source "$here/../scripts/lib/windows.sh"
quovara_wine_environment "${WINEPREFIX:-$cross/wine-bench}"
# A server of this prefix left on another display goes first: the one
# started below draws on the private display.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

source "$here/startup_desktop.sh"
start_measured_desktop "$helpers"
trap 'wineserver -k 2>/dev/null || true; scratch_cleanup' EXIT

mkdir -p "$WINEPREFIX"
wineserver -p
[[ -f $WINEPREFIX/system.reg ]] || wineboot -i >/dev/null 2>&1
# The window's designed face, "MS Sans Serif", comes with Debian's fonts-wine.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true

names=()
for entry in "${programs[@]}"; do
  names+=("${entry%%=*}")
  cp "${entry#*=}" "$work/bin/${entry%%=*}.exe"
done
# The programs are stopped, never closed: nothing writes the file, and every
# run reads the same.
if [[ -n $settings_beside ]]; then
  printf '%s\r\n' '[Quovara]' xPos=192 yPos=107 Hours=1 Minutes=30 Seconds=0 Megabyte=650 \
    Sound=128 Video=910 ByteType=0 AlwaysOnTop=0 Add=0 AddValue=0 Round=1 >"$work/bin/Quovara.ini"
fi

# Runs one program once; prints "mapped drawn cpu memory".
measure() {
  start_program "$loader" "$1.exe"
  await_first_frame || { echo "$1 showed no window" >&2; exit 1; }
  stop_program
  run_figures
}

measure_interleaved "$runs" "${names[@]}"

source "$here/startup_figures.sh"

settings_file="no settings file"
[[ -z $settings_beside ]] || settings_file="a settings file beside the programs"
echo "Start-up under Wine $(wine --version 2>/dev/null) in Xvfb, $runs runs each, interleaved, $settings_file"
echo
printf '%-10s %22s %22s %22s %18s\n' "" "mapped ms" "drawn ms" "cpu ms" "memory KiB"
printf '%-10s %22s %22s %22s %18s\n' "" "min / median" "min / median" "min / median" "min / median"
for name in "${names[@]}"; do
  row=()
  for c in 1 2 3 4; do
    row+=("$(column "$name" $c | minimum) / $(column "$name" $c | median)")
  done
  printf '%-10s %22s %22s %22s %18s\n' "$name" "${row[@]}"
done
echo
echo "Paired ratios, median (lowest-highest) over the runs"
printf '%-20s %20s %20s %20s %20s\n' "" mapped drawn cpu memory
compare() {
  printf '%-20s %20s %20s %20s %20s\n' "$1 / $2" "$(paired "$1" "$2" 1)" "$(paired "$1" "$2" 2)" \
    "$(paired "$1" "$2" 3)" "$(paired "$1" "$2" 4)"
}
compare quovara label
for name in "${extra_names[@]}"; do
  compare "$name" label
  compare quovara "$name"
done
echo
# The goal, only reported: a number never fails the run.
awk -v mapped="$(paired quovara label 1)" 'BEGIN {
  printf "Goal, quovara at most 1.10x the label window to mapped: %s\n",
         mapped + 0 <= 1.10 ? "met" : "missed" }'
