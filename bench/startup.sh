#!/usr/bin/env bash
# Start-up cost of Quovara next to the smallest Qt Widgets window that draws a
# line of text, under Xvfb, with a session bus running.
#
#   bench/startup.sh [--runs N] [--also NAME=PROGRAM]... <build folder>
#   bench/startup.sh [--runs N] [--also NAME=PROGRAM]... <quovara> <minimal_window>
#
#   --runs N               measured runs of each program (default 20)
#   --also NAME=PROGRAM    one more program to measure side by side, e.g. a
#                          quovara built without FFmpeg's libavformat:
#                          --also without-media=build-nomedia/ui/quovara
#
# For each run of each program, from the moment it is started:
#   mapped   ms until the X server maps its window
#   drawn    ms until the window's content first changes (its first frame,
#            seen through the X DAMAGE extension)
#   cpu      ms of user and system time the process used, to the end of the
#            run (it is stopped half a second after its first frame)
#   memory   its peak resident memory, KiB
# and, once drawn, how many shared libraries it has mapped and whether one of
# them is FFmpeg's (the window must load none).
#
# Fairness: the yardstick ("label window", minimal_window --caption) loads
# the font machinery before it maps, as any window with a caption does; a
# private session bus is running, so that no program starts a D-Bus launcher
# inside its timed span; the programs run interleaved in a rotated order
# after one unmeasured run each, from one scratch folder. Reported: the
# minimum of each measure, and the median (and range) of the ratios of each
# program to the label window paired run by run; with --also, Quovara to
# each extra program the same way.
#
# Times and CPU spread with the machine's load; on a busy machine count
# instructions instead (bench/startup_instructions.sh). What each part of the
# window's start costs: docs/startup.md.
#
# Needs Xvfb, dbus-daemon, and the helpers run_measured and x_window_events,
# built in <build folder>/bench (x_window_events needs libxcb-damage0-dev).
set -euo pipefail

usage() { sed -n '4,5p' "$0" | sed 's/^# *//' >&2; exit 1; }

runs=20
extra_names=()
extra_programs=()
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --runs) runs=${2:?}; shift 2 ;;
    --also) [[ ${2:-} == *=* ]] || usage; extra_names+=("${2%%=*}"); extra_programs+=("${2#*=}"); shift 2 ;;
    *) usage ;;
  esac
done
if [[ $# -ge 1 && -d $1 ]]; then
  build=$1
  quovara=$build/ui/quovara
  minimal=$build/bench/minimal_window
  [[ $# -ge 2 ]] && runs=$2  # the older form: <build folder> [runs]
else
  [[ $# -ge 2 ]] || usage
  quovara=$1
  minimal=$2
  build=$(dirname "$minimal")/..
  [[ $# -ge 3 ]] && runs=$3
fi
helpers=$build/bench
for f in "$quovara" "$minimal" "${extra_programs[@]}" "$helpers/run_measured" "$helpers/x_window_events"; do
  [[ -x $f ]] || { echo "no program at $f" >&2; exit 1; }
done
for tool in Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
done

source "$(dirname "$0")/startup_desktop.sh"
start_measured_desktop "$helpers"

names=(quovara)
cp "$quovara" "$work/bin/quovara"
for i in "${!extra_names[@]}"; do
  names+=("${extra_names[i]}")
  cp "${extra_programs[i]}" "$work/bin/${extra_names[i]}"
done
names+=(label)
cp "$minimal" "$work/bin/minimal_window"

# Runs one program once; prints "mapped drawn cpu memory libraries ffmpeg".
measure() {
  local name=$1 pid libraries ffmpeg=no
  local command=("./$name")
  [[ $name == label ]] && command=(./minimal_window --caption)
  start_program "${command[@]}"
  await_first_frame || { echo "$name showed no window" >&2; exit 1; }
  pid=$(program_pid)
  libraries=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u | wc -l)
  grep -q 'libavformat\|libavcodec' "/proc/$pid/maps" && ffmpeg=yes
  stop_program
  echo "$(run_figures) $libraries $ffmpeg"
}

measure_interleaved "$runs" "${names[@]}"

source "$(dirname "$0")/startup_figures.sh"

echo "Start-up under Xvfb with a session bus, $runs runs each, interleaved"
echo
printf '%-16s %22s %22s %22s %16s %10s %7s\n' "" "mapped ms" "drawn ms" "cpu ms" "memory KiB" \
  "libraries" "FFmpeg"
printf '%-16s %22s %22s %22s %16s\n' "" "min / median" "min / median" "min / median" "min / median"
for name in "${names[@]}"; do
  row=()
  for c in 1 2 3 4; do
    row+=("$(column "$name" $c | minimum) / $(column "$name" $c | median)")
  done
  printf '%-16s %22s %22s %22s %16s %10s %7s\n' "$name" "${row[@]}" \
    "$(column "$name" 5 | median)" "$(column "$name" 6 | sort -u | tr '\n' ' ')"
done
echo
echo "Paired ratios, median (lowest-highest) over the runs"
printf '%-24s %20s %20s %20s %20s\n' "" mapped drawn cpu memory
compare() {
  printf '%-24s %20s %20s %20s %20s\n' "$1 / $2" "$(paired "$1" "$2" 1)" "$(paired "$1" "$2" 2)" \
    "$(paired "$1" "$2" 3)" "$(paired "$1" "$2" 4)"
}
for name in "${names[@]}"; do
  [[ $name == label ]] || compare "$name" label
done
for name in "${extra_names[@]}"; do
  compare quovara "$name"
done
echo
# The goal: Quovara draws its first frame within 1.05 times the label
# window's time, uses at most 1.10 times its CPU time and peaks within 1.05
# times its memory (medians of the paired ratios, on an idle machine). Only
# reported: a number never fails the run.
awk -v drawn="$(paired quovara label 2)" -v cpu="$(paired quovara label 3)" \
  -v memory="$(paired quovara label 4)" 'BEGIN {
  met = (drawn + 0 <= 1.05 && cpu + 0 <= 1.10 && memory + 0 <= 1.05)
  printf "Goal, quovara within 1.05x drawn, 1.10x cpu, 1.05x memory of the label window: %s\n",
         met ? "met" : "missed" }'
