#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Kestrix needs, when any is missing, for the sets named:
#   build  compiling the program
#   run    running it (the display's fonts)
#   test   the tests, benchmarks and packaging checks: an X server and a Wayland compositor
#          (mutter, with XWayland), a window manager,
#          input and clipboard tools, the validators of the installed files, and lintian
# Without an argument, all three.
set -euo pipefail

declare -A sets=(
  [build]="cmake g++ make pkg-config clang-format-14 qt6-base-dev libpulse-dev libsndfile1-dev libx11-dev libxcb1-dev"
  [run]="fonts-liberation2 fonts-dejavu-core"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth openbox xdotool xclip x11-utils x11-xkb-utils imagemagick sox
          mutter dbus-daemon xwayland qt6-wayland
          desktop-file-utils appstream man-db dpkg-dev file lintian
          at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11
          pulseaudio pulseaudio-utils python3"
)

chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=(build run test)
packages=()
for set in "${chosen[@]}"; do
  [ -n "${sets[$set]+x}" ] || { echo "deps.sh: unknown set '$set' (build, run, test)" >&2; exit 2; }
  read -r -a words <<<"$(echo ${sets[$set]})"
  packages+=("${words[@]}")
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
