#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that Kestrix needs, when any is missing, for the sets named:
#   build  compiling the program
#   run    running it (the display's fonts)
#   test   the tests, benchmarks and packaging checks: Qt's GTK platform theme (GNOME's), an
#          X server and a Wayland compositor (mutter, with XWayland), a window manager and wmctrl
#          to send it requests, the session and accessibility buses, the sound servers
#          (PulseAudio, and PipeWire with its PulseAudio service), input and clipboard tools, the
#          validators of the installed files, lintian and hardening-check (devscripts), gio for
#          launching the menu entry, and the formatter whose layout the sources follow
#          (clang-format-19: Debian 12 and Debian 13 both carry LLVM 19.1.7, so the layout is the
#          same on either)
# Without an argument, all three. A package that the release does not have stops it.
set -euo pipefail

declare -A sets=(
  [build]="cmake g++ make pkg-config qt6-base-dev libpulse-dev libsndfile1-dev libxcb1-dev"
  [run]="fonts-liberation2 fonts-dejavu-core"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
          qt6-gtk-platformtheme xvfb xauth openbox wmctrl xdotool xclip x11-utils x11-xkb-utils imagemagick sox
          mutter dbus-daemon xwayland qt6-wayland
          desktop-file-utils appstream man-db mandoc dpkg-dev file lintian devscripts
          libglib2.0-bin
          at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11
          pulseaudio pulseaudio-utils python3
          pipewire pipewire-pulse wireplumber clang-format-19"
)
# pipewire-alsa (which pipewire-audio-client-libraries pulls in) is left out on purpose: it
# removes pulseaudio, and the tests run under both servers.

chosen=("$@")
[ ${#chosen[@]} -gt 0 ] || chosen=(build run test)
packages=()
for set in "${chosen[@]}"; do
  [ -n "${sets[$set]+x}" ] || { echo "deps.sh: unknown set '$set' (build, run, test)" >&2; exit 2; }
  read -r -a words <<<"$(echo ${sets[$set]})"
  packages+=("${words[@]}")
done

# The release's candidate for a package, from the package lists as they are; empty if none.
candidate() {
  # Read whole: a reader that stopped at the first match would fail the pipe under pipefail.
  apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p' | sed 's/^(none)$//'
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -q

# Only what this release has: its package lists name a candidate for it.
available=()
absent=()
for p in "${missing[@]}"; do
  if [ -n "$(candidate "$p")" ]; then
    available+=("$p")
  else
    absent+=("$p")
  fi
done
if [ ${#absent[@]} -gt 0 ]; then
  echo "deps.sh: this release has no package named: ${absent[*]}" >&2
  exit 1
fi
[ ${#available[@]} -eq 0 ] && exit 0

echo "Installing: ${available[*]}"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${available[@]}"
