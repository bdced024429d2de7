# Sourced by the start-up benchmarks (startup.sh, startup_instructions.sh).
#
#   start_measured_desktop HELPERS
#
# Makes the scratch folder $work (stopping, on exit, the processes whose ids
# run_pid, watch_pid, bus_pid and xvfb_pid hold), starts a private Xvfb and
# a session bus of its own, as a desktop session has one (so that no program
# starts a D-Bus launcher inside its timed span), and the watcher
# HELPERS/x_window_events, whose "map" and "drawn" lines are read from file
# descriptor 4. Programs are copied to $work/bin and run from there: Quovara
# starts from its defaults and writes its settings file nowhere else.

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

  # One watcher for the whole run reports every window mapped and drawn.
  mkfifo "$work/events"
  "$helpers/x_window_events" >"$work/events" &
  watch_pid=$!
  exec 4<"$work/events"
  sleep 0.5
}
