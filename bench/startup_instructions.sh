#!/usr/bin/env bash
# Start-up work of Quovara next to the one-label Qt window, counted in
# instructions under valgrind's callgrind: a measure that a busy machine does
# not disturb, where bench/startup.sh's times and CPU spread with the load.
#
#   bench/startup_instructions.sh [--keep FOLDER] <build folder>
#
#   --keep FOLDER   leaves each program's callgrind profiles in FOLDER
#                   (callgrind.quovara.1 to its first frame, callgrind.quovara
#                   after it; the same for label), for callgrind_annotate
#
# Each program runs once, under Xvfb with a session bus as in startup.sh,
# from its start until it has drawn its first frame and gone idle after it,
# and is then stopped as startup.sh stops it. Printed for each: the
# instructions to its first frame (to the end of its first backing store
# flush, which sends the frame to the X server) and to idle (the work after
# the frame, such as looking up the theme's icon, included), and Quovara's
# ratios to the label window.
#
# Needs valgrind, Xvfb, dbus-daemon and x_window_events (startup.sh's).
set -euo pipefail

keep=
if [[ ${1:-} == --keep ]]; then
  keep=$(realpath "${2:?--keep needs a folder}")
  mkdir -p "$keep"
  shift 2
fi
build=${1:?usage: startup_instructions.sh [--keep FOLDER] <build folder>}
quovara=$build/ui/quovara
minimal=$build/bench/minimal_window
for f in "$quovara" "$minimal" "$build/bench/x_window_events"; do
  [[ -x $f ]] || { echo "no program at $f" >&2; exit 1; }
done
for tool in valgrind Xvfb dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

source "$(dirname "$0")/startup_desktop.sh"
start_measured_desktop "$build/bench"
cp "$quovara" "$work/bin/quovara"
cp "$minimal" "$work/bin/minimal_window"

# The process's user and system clock ticks so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo gone; }

# Runs one program under callgrind until it is idle after its first frame;
# writes its instructions to the first frame and in all to $work/NAME.count.
count() {
  local name=$1 line window= drawn= pid before after
  local command=("./$name")
  [[ $name == label ]] && command=(./minimal_window --caption)
  (cd "$work/bin" && exec valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$name" \
    --dump-after='QBackingStore::flush*' "${command[@]}") >/dev/null 2>"$work/valgrind.$name.log" &
  run_pid=$!
  while IFS= read -r -t 300 line <&4; do
    read -r what id _ <<<"$line"
    if [[ $what == map && -z $window ]]; then
      window=$id
    elif [[ $what == drawn && $id == "$window" ]]; then
      drawn=yes
      break
    fi
  done
  [[ -n $drawn ]] || { echo "$name showed no window" >&2; cat "$work/valgrind.$name.log" >&2; exit 1; }
  # Idle: no clock tick used over a whole second.
  pid=$run_pid
  before=$(ticks "$pid")
  while sleep 1; after=$(ticks "$pid"); [[ $after != "$before" ]]; do before=$after; done
  kill -TERM "$pid"
  wait "$run_pid" 2>/dev/null || true
  run_pid=
  while IFS= read -r -t 0.2 line <&4; do :; done
  [[ -n $keep ]] && cp "$work/callgrind.$name"* "$keep/"
  # One profile per flush, the rest at the end.
  awk '/^summary:/ { total += $2; if (FILENAME ~ /\.1$/) first = $2 }
       END { print first, total }' "$work/callgrind.$name"* >"$work/$name.count"
}

count quovara
count label
read -r quovara_first quovara_total <"$work/quovara.count"
read -r label_first label_total <"$work/label.count"
printf '%-16s %18s %18s\n' "instructions" "to first frame" "to idle"
printf '%-16s %18s %18s\n' quovara "$quovara_first" "$quovara_total" label "$label_first" "$label_total"
awk -v qf="$quovara_first" -v qt="$quovara_total" -v lf="$label_first" -v lt="$label_total" \
  'BEGIN { printf "%-16s %17.3fx %17.3fx\n", "quovara / label", qf / lf, qt / lt }'
