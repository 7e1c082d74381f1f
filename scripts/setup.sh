#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (as root, or with sudo).
set -euo pipefail
pkgs=(cmake ninja-build g++ clang-14 libclang-rt-14-dev llvm-14 libgtest-dev googletest libbenchmark-dev
      g++-mingw-w64-i686-posix
      libcairo2-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
      fonts-dejavu fonts-dejavu-extra fonts-liberation fonts-liberation2
      fonts-crosextra-carlito fonts-crosextra-caladea fonts-wqy-microhei)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
