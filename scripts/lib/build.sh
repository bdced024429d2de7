# Sourced by the scripts that configure, build and test.
#
#   quovara_configure BUILD_DIR [CMAKE ARGUMENTS...]
#       configures the clone (the current folder) into BUILD_DIR, with Ninja
#       for a new build folder when it is installed (a folder keeps the
#       generator it was made with) and ccache as the compiler launcher when
#       it is installed;
#   quovara_ctest BUILD_DIR [CTEST ARGUMENTS...]
#       runs the build's tests and fails when any test did not run: a test
#       that skips itself (a tool it needs is missing) counts as a failure.
#
# ccache keeps its objects outside the clone (~/.cache/ccache by default) and
# names the clone's files relative to its root, so that a fresh clone of the
# same sources, wherever it lies, finds the objects of the clone before it.
# The debug information of such an object then names the earlier clone's
# folder.

quovara_jobs=${QUOVARA_JOBS:-$(nproc)}

if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
fi

quovara_configure() {
  local build_dir=$1
  shift
  local arguments=()
  if [[ ! -f $build_dir/CMakeCache.txt ]] && command -v ninja >/dev/null; then
    arguments+=(-G Ninja)
  fi
  if command -v ccache >/dev/null; then
    arguments+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build_dir" "${arguments[@]}" "$@" >/dev/null
}

quovara_ctest() {
  local build_dir=$1
  shift
  local log
  log=$(mktemp)
  local status=0
  (cd "$build_dir" && ctest --output-on-failure --no-tests=error -j"$quovara_jobs" "$@") |
    tee "$log" || status=$?
  if grep -q '^The following tests did not run:' "$log"; then
    echo "ctest in $build_dir: the tests above did not run; a test that cannot run is a failure" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}
