# Sourced, after scripts/lib/build.sh, by the scripts that build, pack and
# test Quovara for Windows.
#
#   quovara_install_missing PACKAGE...
#       installs those of the Debian packages that are missing (as root, or
#       with sudo);
#   quovara_windows_build_dir [BUILD_DIR]
#       prints the full path of the Windows scripts' build folder, BUILD_DIR
#       or by default build/windows, made when missing;
#   quovara_windows_configure CROSS_DIR [CMAKE ARGUMENTS...]
#       configures the clone's cross build for 64-bit Windows with Debian's
#       mingw-w64 (cmake/x86_64-w64-mingw32.cmake) into CROSS_DIR: the
#       command line and its libraries, no Qt window, no benchmarks, no
#       libavformat;
#   quovara_wine_environment PREFIX
#       exports what runs Wine headless in the prefix PREFIX (never ~/.wine),
#       with no installer prompts and English (United States) as the Region
#       of a new prefix.

quovara_windows_toolchain=$PWD/cmake/x86_64-w64-mingw32.cmake

quovara_install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "installing ${missing[*]}"
  local sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "${missing[@]}"
}

quovara_windows_build_dir() {
  local build_dir=${1:-build/windows}
  mkdir -p "$build_dir"
  (cd "$build_dir" && pwd)
}

quovara_windows_configure() {
  local cross=$1
  shift
  quovara_configure "$cross" \
    -DCMAKE_TOOLCHAIN_FILE="$quovara_windows_toolchain" \
    -DQUOVARA_BUILD_GUI=OFF -DQUOVARA_BUILD_BENCH=OFF \
    -DQUOVARA_WITH_LIBAVFORMAT=OFF "$@"
}

quovara_wine_environment() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  # No Mono or Gecko installer prompts; no window at all.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  # Wine takes a new prefix's Region settings from the Unix locale; C.UTF-8
  # gives English (United States), whose decimal symbol is '.'.
  export LC_ALL=C.UTF-8
}
