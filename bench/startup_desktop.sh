# Sourced by the start-up benchmarks (startup.sh, startup_wine.sh,
# startup_instructions.sh).
#
#   start_measured_desktop HELPERS
#
# Makes the scratch folder $work (stopping, on exit, the processes whose ids
# run_pid, watch_pid, bus_pid and xvfb_pid hold), starts a private Xvfb and
# a session bus of its own, as a desktop session has one (so that no program
# starts a D-Bus launcher inside its timed span), and the watcher
# HELPERS/x_window_events, whose "map" and "drawn" lines are read from file
# descriptor 4. Programs are copied to $work/bin and run from there: Quovara
# starts from its defaults and writes its settings file nowhere else. The
# launcher run_measured is copied to $work.
#
#   start_program COMMAND...   starts COMMAND in $work/bin, timed by
#                              run_measured (its report: $work/report)
#   await_first_frame          reads the watcher until the first window the
#                              program maps is drawn; sets mapped and drawn
#                              (wall clock), or returns 1 after a minute
#                              without
#   program_pid                prints the program's process id
#   stop_program               stops it half a second on and waits for it
#   run_figures                prints "mapped drawn cpu memory" of the run:
#                              ms from its start, ms of CPU, KiB
#   measure_interleaved RUNS NAME...
#                              one unmeasured run of each program, then RUNS
#                              rounds in a rotated order, the line that
#                              `measure NAME` (the caller's) prints for each
#                              run added to $work/NAME.txt

xvfb_pid=
watch_pid=
bus_pid=
run_pid=
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/scratch.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/xvfb.sh"

start_measured_desktop() {
  local helpers=$1
  scratch_folder run_pid watch_pid bus_pid xvfb_pid
  start_private_xvfb "$work" || exit 1

  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus-address" 4>"$work/bus-pid"
  bus_pid=$(<"$work/bus-pid")
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(<"$work/bus-address")
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir "$work/bin"
  cp "$helpers/run_measured" "$work/run_measured"

  # One watcher for the whole run reports every window mapped and drawn.
  mkfifo "$work/events"
  "$helpers/x_window_events" >"$work/events" &
  watch_pid=$!
  exec 4<"$work/events"
  sleep 0.5
}

start_program() {
  # The report of the run before goes first: its start must not be taken
  # for this run's.
  rm -f "$work/report"
  (cd "$work/bin" && exec "$work/run_measured" "$work/report" "$@") >/dev/null 2>&1 &
  run_pid=$!
}

await_first_frame() {
  local line what id seconds window=
  mapped= drawn=
  while IFS= read -r -t 60 line <&4; do
    read -r what id seconds <<<"$line"
    # A map stamped before this run's start is a late report of the run
    # before; run_measured writes the start before it starts the program.
    if [[ $what == map && -z $window ]] &&
      awk -v t="$seconds" '$1 == "start" && t > $2 { found = 1 } END { exit !found }' \
        "$work/report" 2>/dev/null; then
      window=$id mapped=$seconds
    elif [[ $what == drawn && -n $window && $id == "$window" ]]; then
      drawn=$seconds
      return 0
    fi
  done
  return 1
}

program_pid() { awk '$1 == "pid" { print $2 }' "$work/report"; }

stop_program() {
  sleep 0.5
  kill -TERM "$(program_pid)"
  wait "$run_pid" 2>/dev/null || true
  run_pid=
  # Drain what the closing window reported.
  local line
  while IFS= read -r -t 0.3 line <&4; do :; done
}

run_figures() {
  awk -v m="$mapped" -v d="$drawn" \
    '$1 == "start" { s = $2 } $1 == "cpu" { cpu = $2 } $1 == "memory" { memory = $2 }
     END { printf "%.2f %.2f %.2f %d\n", (m - s) * 1000, (d - s) * 1000, cpu / 1000, memory }' \
    "$work/report"
}

measure_interleaved() {
  local runs=$1 name i k
  shift
  local names=("$@")
  for name in "${names[@]}"; do
    measure "$name" >/dev/null
    : >"$work/$name.txt"
  done
  for ((i = 0; i < runs; i++)); do
    for ((k = 0; k < ${#names[@]}; k++)); do
      name=${names[(i + k) % ${#names[@]}]}
      measure "$name" >>"$work/$name.txt"
    done
  done
}
