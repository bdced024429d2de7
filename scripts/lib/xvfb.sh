# Sourced by the scripts that run the window in a private X server.
#
#   start_private_xvfb WORKDIR
#
# Starts Xvfb on a free display, sets xvfb_pid, and exports DISPLAY and the
# environment that makes Qt draw there at a fixed scale in a plain locale.
# Returns 1, with the server's log on stderr, when the server ends before it
# is ready, or is not ready within a minute.
#
# The server writes its display number (-displayfd) once it accepts clients;
# reading it from a FIFO waits exactly that long, however busy the machine
# is, and ends at once when the server fails. -noreset keeps the server as
# it is when its last client leaves: by default it resets then, and a
# program that connects during the reset (the next step of a test, after a
# helper such as xdotool has disconnected) is refused.

start_private_xvfb() {
  local work=$1
  mkfifo "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=
  read -r -t 60 number <"$work/display" || true
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
  export QT_QPA_PLATFORM=xcb
  export LC_ALL=C.UTF-8
  unset XDG_CONFIG_HOME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}
