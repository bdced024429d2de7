#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine lacks. Nothing is installed when everything is present.
#   scripts/install-deps.sh          build and run
#   scripts/install-deps.sh --test   also what the tests need
set -euo pipefail

BUILD_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-wayland libqt6svg6
  libmpfr-dev libgmp-dev
  libavformat-dev
  fonts-wine
  librsvg2-bin dpkg-dev file
)
TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick time
  openbox twm wmctrl
  ffmpeg dbus-daemon libxcb-damage0-dev
  weston
  at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev strace
  desktop-file-utils appstream man-db bash-completion zsh hicolor-icon-theme lintian
  g++-mingw-w64-x86-64-posix wine wine64
)

wanted=("${BUILD_PACKAGES[@]}")
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${TEST_PACKAGES[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
