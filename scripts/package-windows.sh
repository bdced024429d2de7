#!/usr/bin/env bash
# Packs the Windows cross build for Windows users, in BUILD_DIR/package:
#   quovara-VERSION-windows-x64.zip   the portable copy: the programs, with
#                                     README.txt and LICENSE.txt, at the root
#                                     of the archive;
#   quovara-VERSION-setup-x64.exe     the installer (cmake/windows/installer.nsi).
# VERSION is the CMake project's version, as in the Debian package.
#
#   scripts/package-windows.sh [BUILD_DIR]     (default: build/windows)
#
# The cross build is BUILD_DIR/cross, as scripts/test-windows.sh makes it;
# a folder that holds none is configured here the same way, without the
# tests. What `cmake --install` puts in its program folder is packed, so a
# program that the build adds is packed with no change here. README.md and
# LICENSE become text files with Windows line ends, which every Windows
# editor shows as lines. Installs nsis and zip when they are missing. The
# last two lines printed are the paths of the zip and of the installer.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/lib/build.sh
source scripts/lib/windows.sh

build_dir=$(quovara_windows_build_dir "${1:-}")
cross=$build_dir/cross
out=$build_dir/package

say() { echo "package-windows: $*"; }
die() {
  echo "package-windows: $*" >&2
  exit 1
}

quovara_install_missing nsis zip

if [[ ! -f $cross/CMakeCache.txt ]]; then
  say "configuring the cross build in $cross"
  quovara_windows_configure "$cross" -DQUOVARA_BUILD_TESTS=OFF
fi
# Nothing to do when the cross build is up to date. Its report goes to
# standard error, where it keeps the packages' paths the last lines of
# standard output.
cmake --build "$cross" -j"$quovara_jobs" >&2

# The version, publisher and homepage, as CPack gives them to the Debian
# package.
cpack_value() { sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$cross/CPackConfig.cmake"; }
version=$(cpack_value CPACK_PACKAGE_VERSION)
publisher=$(cpack_value CPACK_PACKAGE_VENDOR)
homepage=$(cpack_value CPACK_PACKAGE_HOMEPAGE_URL)
[[ -n $version && -n $publisher && -n $homepage ]] ||
  die "no version, vendor or homepage in $cross/CPackConfig.cmake"

# --- What is packed -----------------------------------------------------------
rm -rf "$out"
stage=$out/stage
payload=$out/payload
mkdir -p "$payload"
cmake --install "$cross" --prefix "$stage" --strip >/dev/null
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$cross/CMakeCache.txt")
cp "$stage/${bindir:-bin}"/* "$payload/"
[[ -f $payload/quovara-cli.exe ]] || die "the Windows build installed no quovara-cli.exe"
sed 's/$/\r/' "$repo/README.md" >"$payload/README.txt"
sed 's/$/\r/' "$repo/LICENSE" >"$payload/LICENSE.txt"

window=quovara.exe
[[ -f $payload/$window ]] || die "the Windows build installed no $window"

# --- The portable zip ---------------------------------------------------------
zip_file=$out/quovara-$version-windows-x64.zip
(cd "$payload" && LC_ALL=C zip -q -X -D "$zip_file" $(LC_ALL=C ls))

# --- The installer ------------------------------------------------------------
# The installer's and the uninstaller's lists of the payload's files.
files_nsh=$out/files.nsh
{
  echo '!macro InstallPayload'
  for file in "$payload"/*; do echo "  File \"$file\""; done
  echo '!macroend'
  echo '!macro RemovePayload'
  for file in "$payload"/*; do echo "  Delete \"\$INSTDIR\\${file##*/}\""; done
  echo '!macroend'
} >"$files_nsh"
setup_file=$out/quovara-$version-setup-x64.exe
# Any warning fails the build.
makensis -V2 -WX -NOCD \
  -DVERSION="$version" -DPUBLISHER="$publisher" -DHOMEPAGE="$homepage" \
  -DFILES="$files_nsh" -DOUTFILE="$setup_file" \
  -DWINDOW="$window" \
  "$repo/cmake/windows/installer.nsi" >"$out/makensis.log" ||
  { cat "$out/makensis.log" >&2; die "makensis failed"; }

say "packed $(cd "$payload" && echo *)"
echo "$zip_file"
echo "$setup_file"
