# Sourced by the scripts that wait for another program to get somewhere.
#
#   wait_until SECONDS COMMAND [ARGUMENTS...]
#
# Runs COMMAND every tenth of a second until it succeeds (returns 0), or
# returns 1 once SECONDS have passed. The bound only ends the wait for a
# program that never gets there: on a busy machine (other builds, or a
# sanitizer build) a start or an exit can take many seconds, so the bounds
# are generous, and nothing is concluded from how long a wait took.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Succeeds when the process PID has ended.
process_ended() { ! kill -0 "$1" 2>/dev/null; }
