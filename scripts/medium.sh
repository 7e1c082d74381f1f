#!/usr/bin/env bash
# Builds the launcher for Windows (build/win32) and lays out a sample installation medium in OUT:
# autorun.exe, gioithieu.rtf, hdsd.pdf and stub programs under each name the launcher starts.
set -euo pipefail
if [ $# -ne 1 ]; then echo "usage: medium.sh OUT" >&2; exit 2; fi
out=$(realpath -m "$1")  # relative to the caller's folder
cd "$(dirname "$0")/.."
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win32 -j2 --target launcher medium_stub >/dev/null
mkdir -p "$out/foxit" "$out/PdfFiles/FoxitReader"
cp build/win32/launcher/autorun.exe "$out/autorun.exe"
cp launcher/medium/gioithieu.rtf launcher/medium/hdsd.pdf "$out/"
stub=build/win32/launcher/medium_stub.exe
cp "$stub" "$out/setup.exe"
cp "$stub" "$out/foxit/Setup.exe"
cp "$stub" "$out/PdfFiles/FoxitReader/Foxit Reader.exe"
