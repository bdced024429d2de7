#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine lacks. Nothing is installed when everything is present.
#   scripts/install-deps.sh          build and run
#   scripts/install-deps.sh --test   also what the tests need, the arm64
#                                    cross build's among them
set -euo pipefail

BUILD_PACKAGES=(
  build-essential cmake pkg-config ninja-build ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-wayland libqt6svg6
  libmpfr-dev libgmp-dev
  libavformat-dev
  fonts-wine
  librsvg2-bin dpkg-dev file
)
TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick time
  openbox twm wmctrl
  ffmpeg dbus-daemon libxcb-damage0-dev valgrind
  handbrake-cli x264 mkvtoolnix
  weston
  at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev strace
  desktop-file-utils appstream man-db bash-completion zsh hicolor-icon-theme lintian
  g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip
)
# scripts/test-arm64.sh: Debian's cross compiler, the emulator, and the
# libraries of the other architecture.
ARM64_TEST_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user libmpfr-dev:arm64 libgmp-dev:arm64 libgtest-dev:arm64
)

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi

wanted=("${BUILD_PACKAGES[@]}")
if [[ "${1:-}" == "--test" ]]; then
  wanted+=("${TEST_PACKAGES[@]}" "${ARM64_TEST_PACKAGES[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    "${SUDO[@]}" dpkg --add-architecture arm64
  fi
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
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "${missing[@]}"
