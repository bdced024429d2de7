#!/usr/bin/env bash
# Start-up cost of Quovara next to a bare Qt Widgets window, under Xvfb.
#
#   bench/startup.sh <build folder> [runs]
#   bench/startup.sh <quovara> <minimal_window> [runs]
#
# For each program and run: the time from starting the process to the X server
# mapping its top-level window (seen from outside, as a MapNotify on the root
# window), and the peak resident memory of the process (/usr/bin/time %M),
# which is stopped half a second after its window appeared, once it has
# painted. Three programs run interleaved, each run in a rotated order, after
# one unmeasured warm-up run each; the medians are compared:
#   quovara
#   minimal_window             an empty window, which draws no text at all
#   minimal_window --caption   the same with one label: the font machinery
#                              (fontconfig, FreeType) that any caption loads
# Goal: Quovara within 1.15 times the bare window on both.
# Needs Xvfb, xev (x11-utils) and /usr/bin/time (package time).
set -euo pipefail

if [[ $# -ge 1 && -d $1 ]]; then
  quovara=$1/ui/quovara
  minimal=$1/bench/minimal_window
  runs=${2:-20}
else
  quovara=${1:?usage: startup.sh <build folder> [runs] | <quovara> <minimal_window> [runs]}
  minimal=${2:?usage: startup.sh <quovara> <minimal_window> [runs]}
  runs=${3:-20}
fi
for f in "$quovara" "$minimal"; do
  [[ -x $f ]] || { echo "no program at $f" >&2; exit 1; }
done
for tool in Xvfb xev /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
xev_pid=
run_pid=
cleanup() {
  for pid in $run_pid $xev_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/lib/xvfb.sh"
start_private_xvfb "$work" || exit 1

# Both programs run from a scratch folder: Quovara starts from its defaults
# and writes its settings file nowhere else.
mkdir "$work/bin"
cp "$quovara" "$work/bin/quovara"
cp "$minimal" "$work/bin/minimal_window"

# One listener for the whole run reports every window mapped on the screen.
mkfifo "$work/events"
xev -root -event substructure >"$work/events" 2>/dev/null &
xev_pid=$!
exec 4<"$work/events"
sleep 0.5

# Runs one program once; prints "<milliseconds to mapped> <peak KiB>".
measure() {
  local name=$1 line t0 t1= child
  shift
  t0=$EPOCHREALTIME
  (cd "$work/bin" && exec /usr/bin/time -f %M -o "$work/mem" "./$name" "$@") >/dev/null 2>&1 &
  run_pid=$!
  while IFS= read -r -t 20 line <&4; do
    if [[ $line == MapNotify* ]]; then t1=$EPOCHREALTIME; break; fi
  done
  [[ -n $t1 ]] || { echo "$name showed no window" >&2; exit 1; }
  sleep 0.5
  child=$(pgrep -P "$run_pid" | head -n1 || true)
  [[ -n $child ]] && kill -TERM "$child"
  wait "$run_pid" 2>/dev/null || true
  run_pid=
  # Drain what the closing window reported (unmap, destroy).
  while IFS= read -r -t 0.2 line <&4; do :; done
  awk -v a="$t0" -v b="$t1" -v m="$(tail -n1 "$work/mem")" 'BEGIN { printf "%.1f %d\n", (b - a) * 1000, m }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

programs=(quovara minimal_window caption)
run() {
  case $1 in
    quovara) measure quovara ;;
    minimal_window) measure minimal_window ;;
    caption) measure minimal_window --caption ;;
  esac
}
for p in "${programs[@]}"; do
  run "$p" >/dev/null
  : >"$work/$p.txt"
done
for ((i = 0; i < runs; i++)); do
  for ((k = 0; k < 3; k++)); do
    p=${programs[(i + k) % 3]}
    run "$p" >>"$work/$p.txt"
  done
done

declare -A ms kib
for p in "${programs[@]}"; do
  ms[$p]=$(cut -d' ' -f1 "$work/$p.txt" | median)
  kib[$p]=$(cut -d' ' -f2 "$work/$p.txt" | median)
done

echo "Start-up under Xvfb, $runs runs each, interleaved; medians"
printf '%-26s %16s %16s\n' "" "start to shown" "peak memory"
printf '%-26s %13.1f ms %12d KiB\n' quovara "${ms[quovara]}" "${kib[quovara]}"
printf '%-26s %13.1f ms %12d KiB\n' minimal_window "${ms[minimal_window]}" "${kib[minimal_window]}"
printf '%-26s %13.1f ms %12d KiB\n' "minimal_window --caption" "${ms[caption]}" "${kib[caption]}"
awk -v qt="${ms[quovara]}" -v mt="${ms[minimal_window]}" -v ct="${ms[caption]}" \
    -v qm="${kib[quovara]}" -v mm="${kib[minimal_window]}" -v cm="${kib[caption]}" 'BEGIN {
  rt = qt / mt; rm = qm / mm
  printf "%-26s %15.2fx %15.2fx   goal: 1.15x or less, %s\n", "quovara / minimal_window", rt, rm,
         (rt <= 1.15 && rm <= 1.15) ? "met" : "missed"
  printf "%-26s %15.2fx %15.2fx\n", "quovara / with caption", qt / ct, qm / cm
}'
