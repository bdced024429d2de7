#!/usr/bin/env bash
# Builds the Debian package quovara_<version>_<architecture>.deb: a Release
# build for the prefix /usr, with Debian's hardening flags, packed by CPack
# (its Depends from dpkg-shlibdeps). Installs what the build needs first.
#
#   scripts/build-package.sh [build folder, default build/package]
#
# The last line printed is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/build.sh

bash scripts/install-deps.sh
dir=${1:-build/package}

# Debian's own flags for packages: fortified functions, stack protector,
# PIE, read-only relocations and immediate binding. Among them,
# -ffile-prefix-map=<clone>=. writes the clone's files as relative names into
# the objects; ccache, which names them relative to the clone's root as well,
# may then leave that option out of what makes two compilations the same.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:+$CCACHE_IGNOREOPTIONS }-ffile-prefix-map=*"
quovara_configure "$dir" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUOVARA_BUILD_TESTS=OFF -DQUOVARA_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$dir" -j"$quovara_jobs"
rm -f "$dir"/quovara_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
packages=("$dir"/quovara_*.deb)
[[ -f ${packages[0]} ]] || { echo "cpack made no package in $dir" >&2; exit 1; }
echo "${packages[0]}"
