#!/usr/bin/env bash
# The Windows packages as a Windows user meets them, under Wine:
#   1. scripts/package-windows.sh packs the cross build of BUILD_DIR;
#   2. the zip holds exactly the programs, README.txt and LICENSE.txt, the
#      texts those of the clone with Windows line ends;
#   3. the installer, run silently (/S) in a fresh Wine prefix, puts the
#      zip's files under Program Files\Quovara, the Start-menu shortcuts and
#      the entry of the list of installed programs (name, version, publisher,
#      icon, size, uninstaller) in place; the installed quovara-cli.exe
#      answers as the built one does, and states the entry's version;
#   4. the window, installed, keeps its settings in %APPDATA%\Quovara and
#      writes nothing to Program Files; unpacked from the zip, it keeps them
#      beside itself;
#   5. the uninstaller that the entry names, run silently, leaves no program
#      file, no shortcut and no entry behind, and leaves the user's settings
#      file.
#
#   scripts/test-windows-package.sh [BUILD_DIR]     (default: build/windows)
#
# The prefix is BUILD_DIR/wine-package, made anew on every run; its server
# is stopped at the end, whatever happens. Exits non-zero when any check
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/build.sh
source scripts/lib/windows.sh
source scripts/lib/wait.sh

build_dir=$(quovara_windows_build_dir "${1:-}")

say() { echo "test-windows-package: $*"; }
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# unzip and strings read the packages; the rest runs the window.
quovara_install_missing unzip binutils xvfb openbox wmctrl xdotool

# --- 1. The packages ----------------------------------------------------------
packages=$(bash scripts/package-windows.sh "$build_dir")
echo "$packages"
zip_file=$(tail -n2 <<<"$packages" | head -n1)
setup_file=$(tail -n1 <<<"$packages")
version=${zip_file##*/quovara-}
version=${version%-windows-x64.zip}
[[ $setup_file == */quovara-$version-setup-x64.exe ]] ||
  fail "the installer $setup_file is not named for version $version"

work=$build_dir/package-test
rm -rf "$work"
mkdir -p "$work"
xvfb_pid=
wm_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  local pid
  for pid in $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

window=quovara.exe
expected=(LICENSE.txt README.txt quovara-cli.exe "$window")

quovara_wine_environment "$build_dir/wine-package"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# The window runs on a private X server with a window manager, which the
# prefix uses from its start; the rest needs no display.
source scripts/lib/xvfb.sh
start_private_xvfb "$work" || fail "Xvfb did not start"
HOME=$work openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wait_until 60 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
say "preparing the Wine prefix $WINEPREFIX"
# A server that stays up to the end: each Wine process of the test then
# starts at once.
wineserver -p
wineboot -i >/dev/null 2>&1

# The Unix path of a Windows folder that the environment variable $1 names.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }

# --- 2. The zip ---------------------------------------------------------------
listed=$(unzip -Z1 "$zip_file" | LC_ALL=C sort)
[[ $listed == "$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)" ]] ||
  fail "the zip holds $(echo $listed), not ${expected[*]}"
portable=$WINEPREFIX/drive_c/Quovara
mkdir -p "$portable"
unzip -q "$zip_file" -d "$portable"
# Each text of the zip and the clone's file it comes from.
for text in README.txt:README.md LICENSE.txt:LICENSE; do
  file=$portable/${text%%:*}
  [[ -f $file ]] || continue
  if grep -qv $'\r$' "$file"; then fail "${file##*/} has lines that do not end with CR LF"; fi
  cmp -s <(tr -d '\r' <"$file") "$repo/${text#*:}" || fail "${file##*/} is not ${text#*:}"
done

# --- 3. The installer ---------------------------------------------------------
say "installing $setup_file silently"
timeout 300 wine "$setup_file" /S || fail "the installer ended with status $?"
program_files=$(windows_folder ProgramFiles)
install_dir=$program_files/Quovara
start_menu=$(windows_folder ProgramData)/Microsoft/Windows/Start\ Menu/Programs
install_path='C:\Program Files\Quovara'

for file in "${expected[@]}"; do
  cmp -s "$install_dir/$file" "$portable/$file" ||
    fail "the installed $file is missing or differs from the zip's"
done
[[ -f $install_dir/uninstall.exe ]] || fail "no uninstall.exe in $install_dir"

# Each shortcut and what its file names: the program, the start folder, the
# arguments.
shortcuts=("Quovara command line.lnk|C:\\windows\\system32\\cmd.exe|$install_path|/k \"quovara-cli.exe --help\"")
shortcuts+=("Quovara.lnk|$install_path\\$window")
for shortcut in "${shortcuts[@]}"; do
  IFS='|' read -r -a parts <<<"$shortcut"
  lnk=$start_menu/${parts[0]}
  if [[ ! -f $lnk ]]; then
    fail "no Start-menu shortcut ${parts[0]}"
    continue
  fi
  # Paths stand in the file in 8-bit text, the other strings in UTF-16.
  { strings -a "$lnk" && strings -a -e l "$lnk"; } >"$work/shortcut.txt"
  for part in "${parts[@]:1}"; do
    grep -qxF "$part" "$work/shortcut.txt" || fail "the shortcut ${parts[0]} does not name $part"
  done
done

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quovara'
entry=$(wine reg query "$key" | tr -d '\r') || fail "no entry $key"
entry_value() { sed -n "s/^ *$1 *REG_[A-Z]* *//p" <<<"$entry"; }
[[ $(entry_value DisplayName) == Quovara ]] || fail "the entry's DisplayName is '$(entry_value DisplayName)'"
[[ $(entry_value DisplayVersion) == "$version" ]] ||
  fail "the entry's DisplayVersion is '$(entry_value DisplayVersion)', not $version"
[[ -n $(entry_value Publisher) ]] || fail "the entry names no Publisher"
icon=$(entry_value DisplayIcon)
[[ $icon == "$install_path\\"* && -f $install_dir/${icon#"$install_path\\"} ]] ||
  fail "the entry's DisplayIcon '$icon' is no installed file"
[[ $icon == "$install_path\\$window" ]] || fail "the entry's icon is not the window's"
# The size in KiB, within a KiB of what the folder holds.
size=$(($(entry_value EstimatedSize)))
bytes=$(find "$install_dir" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
((size * 1024 <= bytes && bytes < (size + 2) * 1024)) ||
  fail "the entry's EstimatedSize is $size KiB for $bytes bytes"
quiet_uninstall=$(entry_value QuietUninstallString)
[[ $quiet_uninstall == "\"$install_path\\uninstall.exe\" /S" ]] ||
  fail "the entry's QuietUninstallString is '$quiet_uninstall'"

# The installed command line answers as the built one, whatever the folder.
for arguments in "--version" "--hours 2 --sound 192 find-video" "--hours 0 --minutes 0 find-video"; do
  read -r -a words <<<"$arguments"
  built=$(wine "$build_dir/cross/cli/quovara-cli.exe" "${words[@]}" 2>&1; echo "status $?")
  installed=$(wine "$install_path\\quovara-cli.exe" "${words[@]}" 2>&1; echo "status $?")
  [[ $installed == "$built" ]] || fail "quovara-cli $arguments: installed '$installed', built '$built'"
done
grep -qF " $version" <<<"$(wine "$install_path\\quovara-cli.exe" --version)" ||
  fail "quovara-cli --version does not state $version"

# --- 4. Where the window keeps its settings -----------------------------------
user_settings=$(windows_folder APPDATA)/Quovara/Quovara.ini
# Starts the window, closes it through the window manager as a click on
# its close box does, and waits for the program to end.
window_listed() { wmctrl -l | grep -q "^$(printf '0x%08x' "$1") "; }
run_window() {
  wine "$1" >"$work/window.log" 2>&1 &
  local pid=$! wid
  wid=$(timeout 120 xdotool search --sync --onlyvisible --name '^Quovara [0-9.]+$' | head -n1) || true
  if [[ -z $wid ]] || ! wait_until 60 window_listed "$wid"; then
    fail "the window of $1 did not appear"
    kill "$pid" 2>/dev/null || true
    return
  fi
  wmctrl -i -c "$(printf '0x%08x' "$wid")"
  wait_until 120 process_ended "$pid" || fail "the window of $1 did not close"
}
run_window "$install_path\\$window"
[[ -f $user_settings ]] || fail "the installed window saved no settings to %APPDATA%\\Quovara"
[[ ! -e $install_dir/Quovara.ini ]] || fail "the installed window wrote its settings to Program Files"
before=$(cat "$user_settings" 2>/dev/null || true)
run_window 'C:\Quovara\'"$window"
[[ -f $portable/Quovara.ini ]] || fail "the window from the zip saved no settings beside itself"
[[ $(cat "$user_settings" 2>/dev/null || true) == "$before" ]] ||
  fail "the window from the zip changed the installed copy's settings"

# --- 5. The uninstaller -------------------------------------------------------
say "uninstalling silently"
# The uninstaller goes on from a copy of itself and ends with the entry.
timeout 300 wine "$install_path\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
entry_removed() { ! wine reg query "$key" >/dev/null 2>&1; }
wait_until 300 entry_removed || fail "the uninstaller left the entry $key"
[[ ! -e $install_dir ]] || fail "the uninstaller left $(find "$install_dir" | tr '\n' ' ')"
for shortcut in "${shortcuts[@]}"; do
  [[ ! -e $start_menu/${shortcut%%|*} ]] || fail "the uninstaller left the shortcut ${shortcut%%|*}"
done
[[ -f $user_settings ]] || fail "the uninstaller removed the user's settings file"

if ((failures)); then
  say "$failures check(s) failed"
  exit 1
fi
say "the zip and the installer passed under Wine"
