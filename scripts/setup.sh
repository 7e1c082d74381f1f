#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or with sudo).
# `setup.sh --wine` also installs what running the launcher needs: 32-bit Wine, Xvfb, xdotool
# and ImageMagick. The DejaVu and Liberation fonts (installed always) stand in for Tahoma, Arial,
# Times New Roman and Courier New.
set -euo pipefail

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# Installs the packages of "$@" that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# The launcher is a 32-bit program: Wine needs the i386 architecture and wine32.
install_wine() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  install_missing wine wine32:i386 xvfb xauth xdotool imagemagick python3
}

install_missing cmake ninja-build g++ clang-14 libclang-rt-14-dev llvm-14 libgtest-dev googletest \
  libbenchmark-dev g++-mingw-w64-i686-posix \
  libcairo2-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev libjpeg62-turbo-dev libgif-dev \
  fonts-dejavu fonts-dejavu-extra fonts-liberation fonts-liberation2 \
  fonts-crosextra-carlito fonts-crosextra-caladea fonts-wqy-microhei
if [ "${1:-}" = "--wine" ]; then
  install_wine
fi
