#!/usr/bin/env bash
# The installed window, as task bars and docks find its menu entry and icon:
#   x11      under Xvfb, the window's class (WM_CLASS) is the desktop entry's
#            StartupWMClass, and its icon is the theme's (several sizes), not
#            the built-in 32 x 32 one;
#   wayland  under a headless weston, the window's app id is the name of the
#            desktop entry.
#
#   window_identity_test.sh <build folder> <application id> x11|wayland
# The program is installed with `cmake --install` under a scratch prefix and
# started from there with a scratch HOME. Exits 77 (skipped) when the X or
# Wayland tools are missing.
set -euo pipefail

build=${1:?usage: window_identity_test.sh <build folder> <application id> x11|wayland}
id=${2:?}
mode=${3:?}
case $mode in
  x11) tools=(Xvfb xdotool xprop) ;;
  wayland) tools=(weston) ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

xvfb_pid=
weston_pid=
app_pid=
source "$(dirname "$0")/../../scripts/lib/scratch.sh"
scratch_folder app_pid weston_pid xvfb_pid
fail() {
  echo "FAIL: $*"
  [[ -s $work/app.log ]] && { echo "--- program output:"; tail -n 40 "$work/app.log"; }
  exit 1
}

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
entry=$prefix/share/applications/$id.desktop
[[ -f $entry ]] || fail "no desktop entry $id.desktop was installed"
mkdir "$work/home"

# The installed program, as a desktop starts it: the icon theme holds the
# installed icons (and the system's, for the theme's own index).
start_installed() {
  HOME=$work/home XDG_DATA_DIRS=$prefix/share:/usr/local/share:/usr/share \
    "$prefix/bin/quovara" >"$work/app.log" 2>&1 &
  app_pid=$!
}

if [[ $mode == x11 ]]; then
  source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
  start_private_xvfb "$work" || fail "Xvfb did not start"
  start_installed
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quovara 1\.6$' | head -n1) ||
    fail "the window did not appear"
  # WM_CLASS(STRING) = "quovara", "Quovara": the instance, then the class.
  class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
  wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [[ -n $class ]] || fail "the window has no WM_CLASS: $(xprop -id "$wid" WM_CLASS)"
  [[ $class == "$wanted" ]] ||
    fail "the window's class is '$class', the desktop entry's StartupWMClass '$wanted'"
  echo "ok: the window's class '$class' is the desktop entry's StartupWMClass"
  # The theme's icon replaces the built-in one right after the first frame.
  for _ in $(seq 50); do
    sizes=$(xprop -id "$wid" _NET_WM_ICON | grep -oE 'Icon \([0-9]+ x [0-9]+\)' | sort -u | tr '\n' ' ')
    [[ $sizes == *'(64 x 64)'* ]] && break
    sleep 0.1
  done
  [[ $sizes == *'(64 x 64)'* ]] ||
    fail "the window's icon comes in ${sizes:-no size}: not the theme's icon $id"
  echo "ok: the window shows the theme's icon: $sizes"
else
  # A private runtime folder holds the compositor's socket.
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --socket=quovara-test --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do
    [[ -S $XDG_RUNTIME_DIR/quovara-test ]] && break
    sleep 0.1
  done
  [[ -S $XDG_RUNTIME_DIR/quovara-test ]] || { cat "$work/weston.log"; fail "weston did not start"; }
  # The client's side of the protocol, logged, shows the app id it sends.
  export WAYLAND_DISPLAY=quovara-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
  unset DISPLAY
  start_installed
  app_id=
  for _ in $(seq 200); do
    app_id=$(sed -n 's/.*set_app_id("\([^"]*\)").*/\1/p' "$work/app.log" | head -n1)
    [[ -n $app_id ]] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it showed its window"
    sleep 0.1
  done
  [[ -n $app_id ]] || fail "the window sent no app id"
  [[ "$app_id.desktop" == "$(basename "$entry")" ]] ||
    fail "the window's app id is '$app_id', the desktop entry is $(basename "$entry")"
  echo "ok: the window's app id '$app_id' names the desktop entry"
fi
