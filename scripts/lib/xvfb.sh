# Sourced by the scripts that run the window in a private X server.
#
#   start_private_xvfb WORKDIR
#
# Starts Xvfb on a free display (-displayfd reports its number once the
# server is ready), sets xvfb_pid, and exports DISPLAY and the environment
# that makes Qt draw there at a fixed scale in a plain locale. Returns 1,
# with the server's log on stderr, when it does not come up in 10 seconds.

start_private_xvfb() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s $work/display ]]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
  export LC_ALL=C.UTF-8
  unset XDG_CONFIG_HOME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}
