#!/usr/bin/env bash
# Takes the picture of the window for the documentation: a fresh start of
# quovara (no settings file), cropped to the window.
#
#   scripts/screenshot.sh [--scale N | --wayland] <path of the built quovara> [output]
#
#   (default)    under Xvfb, at 1x; output docs/screenshot.png
#   --scale N    under Xvfb at a device pixel ratio of N (QT_SCALE_FACTOR);
#                output docs/screenshot-Nx.png
#   --wayland    natively on Wayland, in a headless weston, with Qt's own
#                title bar; output docs/screenshot-wayland.png
#
# Needs Xvfb, xdotool and ImageMagick, and weston for --wayland
# (scripts/install-deps.sh --test).
set -euo pipefail

mode=x11
scale=
case ${1:-} in
  --scale) scale=${2:?--scale needs a ratio}; mode=scaled; shift 2 ;;
  --wayland) mode=wayland; shift ;;
esac
program=${1:?usage: screenshot.sh [--scale N | --wayland] <path of quovara> [output.png]}
docs=$(cd "$(dirname "$0")/.." && pwd)/docs
case $mode in
  x11) out=${2:-$docs/screenshot.png} ;;
  scaled) out=${2:-$docs/screenshot-${scale}x.png} ;;
  wayland) out=${2:-$docs/screenshot-wayland.png} ;;
esac
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }

xvfb_pid=
weston_pid=
app_pid=
source "$(dirname "$0")/lib/scratch.sh"
scratch_folder app_pid weston_pid xvfb_pid

# A copy in a scratch folder starts from the defaults.
mkdir "$work/app"
cp "$program" "$work/app/quovara"

if [[ $mode == wayland ]]; then
  source "$(dirname "$0")/lib/weston.sh"
  # --debug offers weston's screenshooter to its clients.
  start_private_weston "$work" --debug || exit 1
  # The client's side of the protocol, logged, shows when the window has
  # given the compositor its first drawn frame: a buffer attached to a
  # surface and committed after the title was set.
  (cd "$work/app" && exec env -u DISPLAY LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland \
    WAYLAND_DEBUG=client ./quovara) >"$work/app.log" 2>&1 &
  app_pid=$!
  deadline=$((SECONDS + 60))
  until sed -n '/xdg_toplevel@[0-9]*\.set_title/,$p' "$work/app.log" | grep -q 'wl_surface@[0-9]*\.attach'; do
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; echo "the program ended" >&2; exit 1; }
    ((SECONDS < deadline)) || { echo "the window drew no frame" >&2; exit 1; }
    sleep 0.1
  done
  (cd "$work" && weston-screenshooter)
  # The desktop is one plain colour: trimming it leaves the window, title
  # bar included.
  convert "$work"/wayland-screenshot-*.png -trim +repage -strip "$out"
else
  source "$(dirname "$0")/lib/xvfb.sh"
  start_private_xvfb "$work" || exit 1
  if [[ -n $scale ]]; then export QT_SCALE_FACTOR=$scale; fi
  (cd "$work/app" && exec ./quovara) >"$work/app.log" 2>&1 &
  app_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quovara 1\.6$' | head -n1)
  [[ -n $wid ]] || { cat "$work/app.log" >&2; echo "the window did not appear" >&2; exit 1; }
  # Give the window the focus as a window manager would, and wait until it
  # has painted: a window not yet drawn is one plain colour.
  timeout 5 xdotool windowfocus --sync "$wid" || true
  deadline=$((SECONDS + 60))
  until import -window "$wid" "$work/shot.png" && (($(identify -format '%k' "$work/shot.png") > 16)); do
    ((SECONDS < deadline)) || { echo "the window was not drawn" >&2; exit 1; }
    sleep 0.1
  done
  convert "$work/shot.png" -strip "$out"
fi
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
