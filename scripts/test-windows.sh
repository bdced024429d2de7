#!/usr/bin/env bash
# Cross-builds the core, the settings and form libraries, the encode planner,
# their tests, quovara-cli and the window quovara.exe for 64-bit Windows with
# Debian's mingw-w64 (cmake/x86_64-w64-mingw32.cmake)
# and runs the tests under Wine.
#
#   scripts/test-windows.sh [BUILD_DIR]     (default: build/windows)
#
# Then it drives the window with real keys and clicks in a private Xvfb with
# openbox (tests/win32/window_test.sh, which also runs the table of window
# cases that the Qt window shares, tests/window_cases), its picture at 96
# dots per inch left in BUILD_DIR/screenshot.png, and compares the Windows quovara-cli.exe with a Linux quovara-cli
# built from the same sources, byte for byte (standard output, standard
# error, exit status), over the command lines of every table in tests/cli,
# and the core of both builds over a long random run (QUOVARA_RANDOM_OPS
# operations for each of three seeds, default 1000000). Last it packs that
# build for Windows users and tests the zip and the installer under Wine
# (scripts/test-windows-package.sh). At the very end, a short run of the
# start-up benchmark (bench/startup_wine.sh --runs 3) prints how the window
# compares with a one-label Win32 window; its numbers never fail the stage.
#
# Wine runs headless, in a prefix of its own inside BUILD_DIR (never
# ~/.wine); its server is stopped at the end, whatever happens. GoogleTest is
# built for Windows from Debian's googletest sources once per build folder.
# The tests run one at a time: every Wine process of a prefix shares the
# user's Region settings, which some tests change. Installs what is missing
# first (as root, or with sudo). Exits non-zero when anything fails, a test
# that skipped itself included.
# QUOVARA_JOBS sets the parallel build jobs (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/build.sh
source scripts/lib/windows.sh

build_dir=$(quovara_windows_build_dir "${1:-}")
jobs=${QUOVARA_JOBS:-$(nproc)}

say() { echo "test-windows: $*"; }

# --- 1. What the cross build and Wine need ------------------------------------
quovara_install_missing g++-mingw-w64-x86-64-posix wine wine64 googletest \
  fonts-wine xvfb openbox wmctrl xdotool x11-xkb-utils imagemagick dbus-daemon libxcb-damage0-dev

gtest_prefix=$build_dir/googletest-install
if [[ ! -f $gtest_prefix/lib/cmake/GTest/GTestConfig.cmake ]]; then
  say "building GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$build_dir/googletest-build" \
    -DCMAKE_TOOLCHAIN_FILE="$quovara_windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build_dir/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$build_dir/googletest-build" >/dev/null
fi

# --- 2. Wine: own prefix, no display, stopped at the end ----------------------
quovara_wine_environment "$build_dir/wine-prefix"
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
say "preparing the Wine prefix $WINEPREFIX"
mkdir -p "$WINEPREFIX"
# A server left over from an interrupted run of this prefix goes first.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
# A server that stays up between the tests, started before anything else
# runs in the prefix: each test is a fresh Wine process, and a cold start of
# the server could outlast a test's timeout.
wineserver -p
# A prefix that an interrupted run left half made cannot start a program
# (its system files missing): it is made afresh.
if ! wineboot -i >/dev/null 2>&1; then
  say "the Wine prefix is damaged; making it afresh"
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot -i >/dev/null 2>&1
fi
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d . /f >/dev/null

# --- 3. Cross build and tests under Wine --------------------------------------
cross=$build_dir/cross
say "cross-building for Windows in $cross"
# The benchmarks' part for Windows: the start-up benchmark's label window.
quovara_windows_configure "$cross" -DQUOVARA_BUILD_BENCH=ON \
  -DQUOVARA_BUILD_TESTS=ON -DGTest_DIR="$gtest_prefix/lib/cmake/GTest"
if ! grep -q '^QUOVARA_EXTENDED_PATH:INTERNAL=hardware$' "$cross/CMakeCache.txt"; then
  say "the Windows build did not select the x87 extended type" >&2
  exit 1
fi
cmake --build "$cross" -j"$jobs"
quovara_jobs=1 quovara_ctest "$cross"

# --- 4. The window, driven as a user drives it -------------------------------
say "testing the window under Wine, in Xvfb with openbox"
bash "$repo/tests/win32/window_test.sh" "$cross" "$build_dir/screenshot.png"
# The window test leaves the prefix's server stopped; the comparisons below
# run headless again.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p

# --- 5. The same answers as the Linux build -----------------------------------
native=$build_dir/native
say "building the Linux reference in $native"
quovara_configure "$native" \
  -DQUOVARA_BUILD_GUI=OFF -DQUOVARA_BUILD_BENCH=OFF -DQUOVARA_BUILD_TESTS=ON \
  -DQUOVARA_WITH_LIBAVFORMAT=OFF
cmake --build "$native" -j"$jobs" --target quovara-cli quovara_core_random_run

# The decimal point of the locale that NAME=value words select, built into
# a folder of the build when the system lacks it; empty when it cannot be had.
locale_cache=$build_dir/locales
locale_point() {
  local words=("$@") name="" word
  for word in "${words[@]}"; do [[ $word == LANG=* && -z $name ]] && name=${word#*=}; done
  for word in "${words[@]}"; do [[ $word == LC_NUMERIC=* ]] && name=${word#*=}; done
  for word in "${words[@]}"; do [[ $word == LC_ALL=* ]] && name=${word#*=}; done
  if [[ $name != C && $name != POSIX && $name == *.* && ! -d $locale_cache/$name ]] &&
    ! env -u LC_ALL LC_ALL="$name" locale decimal_point >/dev/null 2>&1 </dev/null; then
    mkdir -p "$locale_cache"
    localedef -i "${name%%.*}" -f "${name#*.}" "$locale_cache/$name" >/dev/null 2>&1 || true
  fi
  LOCPATH=$locale_cache LC_ALL=$name locale decimal_point 2>/dev/null || true
}

region_decimal() {
  wine reg add 'HKCU\Control Panel\International' /v sDecimal /d "$1" /f >/dev/null 2>&1
}

# Runs one argument list (shell words; leading NAME=value words set the
# locale) on the Linux program or under Wine; prints stdout, stderr and the
# exit status. The Windows program gets the locale's decimal point through
# the Region settings.
run_case() {
  local system=$1 arguments=$2 words environment=() status=0
  eval "words=($arguments)"
  while ((${#words[@]} > 0)) && [[ ${words[0]} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
    environment+=("${words[0]}")
    words=("${words[@]:1}")
  done
  # A Windows command line is Unicode: bytes that are no UTF-8 cannot reach
  # the program there.
  if ! printf '%s' "${words[@]}" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    echo "not unicode"
    return
  fi
  local point=.
  if ((${#environment[@]})); then
    point=$(locale_point "${environment[@]}")
    [[ -n $point ]] || { echo "no locale"; return; }
  fi
  local out err
  out=$(mktemp) err=$(mktemp)
  if [[ $system == linux ]]; then
    env -u LANG -u LANGUAGE -u LC_ALL -u LC_NUMERIC LOCPATH="$locale_cache" "${environment[@]}" \
      "$native/cli/quovara-cli" "${words[@]}" >"$out" 2>"$err" </dev/null || status=$?
  else
    [[ $point == . ]] || region_decimal "$point"
    env -u LANG -u LANGUAGE -u LC_ALL -u LC_NUMERIC LC_ALL=C.UTF-8 \
      wine "$cross/cli/quovara-cli.exe" "${words[@]}" >"$out" 2>"$err" </dev/null || status=$?
    [[ $point == . ]] || region_decimal .
  fi
  # --help says what differs on Windows, in a last section of its own.
  if [[ $system == windows ]] && grep -qx 'On Windows:' "$out"; then
    awk '/^On Windows:$/ { exit } NR > 1 { print previous } { previous = $0 }' "$out" >"$out.help"
    mv "$out.help" "$out"
  fi
  od -c "$out"
  echo "stderr:"
  od -c "$err"
  echo "exit status $status"
  rm -f "$out" "$err"
}

cases=()
tab=$'\t'
for table in "$repo"/tests/cli/*.tsv; do
  while IFS= read -r line || [[ -n $line ]]; do
    [[ $line == [A-Za-z0-9_]*"$tab"* ]] || continue  # comments, blank lines
    rest=${line#*"$tab"}
    cases+=("${rest%%"$tab"*}")
    # agreement.tsv: a second command line in the third column.
    if [[ $table == */agreement.tsv ]]; then
      rest=${rest#*"$tab"}
      cases+=("${rest%%"$tab"*}")
    fi
  done <"$table"
done

say "comparing quovara-cli on Linux and under Wine over ${#cases[@]} command lines"
differences=0
skipped=0
for arguments in "${cases[@]}"; do
  want=$(run_case linux "$arguments")
  if [[ $want == "no locale" || $want == "not unicode" ]]; then
    skipped=$((skipped + 1))
    continue
  fi
  got=$(run_case windows "$arguments")
  if [[ $want != "$got" ]]; then
    differences=$((differences + 1))
    echo "DIFFERENT: $arguments"
    diff <(echo "$want") <(echo "$got") || true
  fi
done
if ((differences)); then
  say "$differences of ${#cases[@]} command lines differ"
  exit 1
fi
say "quovara-cli agrees on $((${#cases[@]} - skipped)) command lines ($skipped skipped: a locale missing, or no UTF-8)"

ops=${QUOVARA_RANDOM_OPS:-1000000}
say "random run of the core, $ops operations for each of three seeds"
for seed in 1 2 3; do
  want=$("$native/tests/core/quovara_core_random_run" "$seed" "$ops")
  got=$(wine "$cross/tests/core/quovara_core_random_run.exe" "$seed" "$ops" | tr -d '\r')
  if [[ $want != "$got" ]]; then
    say "the random run with seed $seed differs"
    diff <(echo "$want") <(echo "$got") || true
    exit 1
  fi
  echo "${want##*$'\n'}"
done

# --- 5. The packages for Windows users, from this build ------------------------
bash scripts/test-windows-package.sh "$build_dir"

# --- 6. Start-up next to a one-label window, a short run ---------------------
say "start-up under Wine, a short run (bench/startup_wine.sh --runs 3)"
bash bench/startup_wine.sh --runs 3 "$cross"

say "Windows tests passed under Wine; the Windows and Linux builds agree; the packages work"
