#!/usr/bin/env bash
# Takes the picture of the window for the documentation: a fresh start of
# quovara (no settings file) under Xvfb, cropped to the window.
#
#   scripts/screenshot.sh <path of the built quovara> [output, default docs/screenshot.png]
#
# Needs Xvfb, xdotool and ImageMagick (scripts/install-deps.sh --test).
set -euo pipefail

program=${1:?usage: screenshot.sh <path of quovara> [output.png]}
out=${2:-$(cd "$(dirname "$0")/.." && pwd)/docs/screenshot.png}
[[ -x $program ]] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/lib/xvfb.sh"
start_private_xvfb "$work" || exit 1

# A copy in a scratch folder starts from the defaults.
mkdir "$work/app"
cp "$program" "$work/app/quovara"
(cd "$work/app" && exec ./quovara) >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quovara 1\.6$' | head -n1)
[[ -n $wid ]] || { cat "$work/app.log" >&2; echo "the window did not appear" >&2; exit 1; }
# Give the window the focus as a window manager would, and let it paint.
timeout 5 xdotool windowfocus --sync "$wid" || true
sleep 1

import -window "$wid" "$work/shot.png"
convert "$work/shot.png" -strip "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
