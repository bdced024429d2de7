# Sourced by the scripts that run the window natively on Wayland.
#
#   start_private_weston WORKDIR [more weston options]
#
# Starts weston with its headless backend (no screen, no input devices) in a
# runtime folder of its own under WORKDIR, on a socket named after this shell,
# so that parallel runs never meet. Waits until the compositor's shell is up
# (its xdg_wm_base global is offered), then sets weston_pid and exports
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY. The desktop is a plain colour without
# a panel, and the screen never blanks. Returns 1, with weston's log on
# stderr, when weston ends first or is not up within a minute (a generous
# bound: on a busy machine the start alone can take many seconds).

source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

start_private_weston() {
  local work=$1
  shift
  local runtime=$work/weston-runtime
  local socket=wayland-quovara-$$
  mkdir -m 700 "$runtime"
  cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
background-color=0xff3a6ea5
panel-position=none
locking=false
INI
  XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman \
    --width=1024 --height=768 --config="$work/weston.ini" --socket="$socket" \
    --log="$work/weston.log" "$@" >/dev/null 2>&1 &
  weston_pid=$!
  if wait_until 60 weston_up_or_ended "$runtime" "$socket" && ! process_ended "$weston_pid"; then
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
    return 0
  fi
  cat "$work/weston.log" >&2
  echo "weston did not start" >&2
  return 1
}

# Succeeds once the compositor on RUNTIME/SOCKET offers its shell, or once
# weston has ended.
weston_up_or_ended() {
  XDG_RUNTIME_DIR=$1 WAYLAND_DISPLAY=$2 weston-info 2>/dev/null |
    grep -q "interface: 'xdg_wm_base'" || process_ended "$weston_pid"
}
