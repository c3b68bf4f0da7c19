#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config build-essential
  qt6-base-dev qt6-base-private-dev libxcb1-dev
  libgl-dev libxkbcommon-dev qt6-svg-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs strace
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  libxcb-damage0-dev libxcb-present-dev libxcb-shape0-dev libwayland-dev
  xvfb xauth xdotool openbox x11-utils x11-xkb-utils imagemagick python3
  weston qt6-wayland xwayland
  fonts-liberation fonts-dejavu-core
  qt6-gtk-platformtheme
  appstream appstream-compose desktop-file-utils dpkg-dev debhelper file binutils man-db groff-base
  dbus-daemon at-spi2-core python3-pyatspi
  fuse3 python3-fusepy libxfixes3
  g++-mingw-w64-x86-64-posix googletest zstd zip unzip wine64 fonts-wine fonts-droid-fallback nsis
)
# The package checks, without what they recommend (debian-keyring alone is
# larger than both): lintian, and devscripts for hardening-check.
bare_packages=(lintian devscripts)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=() missing_bare=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${bare_packages[@]}"; do installed "$p" || missing_bare+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_bare[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]} ${missing_bare[*]}"
"${sudo[@]}" apt-get update -qq
install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq)
[ ${#missing[@]} -eq 0 ] || "${install[@]}" "${missing[@]}"
[ ${#missing_bare[@]} -eq 0 ] || "${install[@]}" --no-install-recommends "${missing_bare[@]}"
