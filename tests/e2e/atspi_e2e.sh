#!/usr/bin/env bash
# End-to-end test of what a screen reader learns about the real window: the
# program runs under Xvfb with its own session bus and accessibility bus, and
# its tree is read over AT-SPI (python3-pyatspi), as Orca reads it.
#
#   atspi_e2e.sh <path of the built quovara>
#
# Exits 77 (skipped) when Xvfb, dbus-run-session, at-spi2-core or pyatspi is
# missing.
set -euo pipefail

program=${1:?usage: atspi_e2e.sh <path of quovara>}
if [[ ${QUOVARA_ATSPI_SESSION:-} != 1 ]]; then
  launcher=/usr/libexec/at-spi-bus-launcher
  for tool in Xvfb dbus-run-session "$launcher"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh --test)"; exit 77; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "SKIP: python3-pyatspi is missing (scripts/install-deps.sh --test)"; exit 77; }
  # A session bus of this test's own, gone with it.
  export QUOVARA_ATSPI_SESSION=1
  exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

xvfb_pid=
bus_pid=
app_pid=
source "$(dirname "$0")/../../scripts/lib/scratch.sh"
scratch_folder app_pid bus_pid xvfb_pid

fail() {
  echo "FAIL: $*"
  if [[ -s $work/app.log ]]; then echo "--- program output:"; cat "$work/app.log"; fi
  exit 1
}

source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_private_xvfb "$work" 2>&1 || fail "Xvfb did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus_pid=$!

mkdir "$work/app"
cp "$program" "$work/app/quovara"
# "Add % to video bitrate" checked: its caption holds a run of blanks.
printf '[Quovara]\r\nAdd=1\r\n' >"$work/app/Quovara.ini"
(cd "$work/app" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./quovara) >"$work/app.log" 2>&1 &
app_pid=$!

/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" >"$work/tree" || fail "no accessible tree"
cat >"$work/expected" <<'TREE'
frame 'Quovara 1.6'
  text 'Hours'
  text 'Minutes'
  text 'Seconds'
  text 'Disk space'
  text 'Sound bitrate, Kbit/s'
  text 'Video bitrate, Kbit/s'
  radio button 'Megabyte'
  radio button 'Kilobyte'
  radio button 'Byte'
  push button 'Find video length'
  push button 'Find disk space'
  push button 'Find sound bitrate'
  push button 'Find video bitrate'
  check box 'Always on top'
  check box 'Add % to video bitrate'
  text 'Percentage to add'
  check box 'Round'
  push button 'Round all'
  push button 'Close'
  push button 'Clear all'
  label 'Video lengh (hour:min:sec)'
  label 'Disk Space'
  label 'Bitrate Sound (Kbit/sec)'
  label 'Bitrate Video (Kbit/sec)'
TREE
if ! diff -u "$work/expected" "$work/tree"; then
  fail "the accessible tree differs from the expected one"
fi
echo "ok: a screen reader gets a frame, its controls named and in tab order, no ':' labels"
