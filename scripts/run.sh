#!/usr/bin/env bash
# Sets up, builds the tools and reads the sample introduction with rtfdump.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target rtfdump
./build/release/tools/rtfdump samples/vietnamese.rtf
