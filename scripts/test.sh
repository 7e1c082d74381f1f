#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, a fuzz run of the reader and of the
# reader with the import, the libraries and the launcher cross-compiled for 32-bit Windows, the
# launcher's end-to-end tests under Wine and Xvfb, and the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
# RV_FUZZ_SECONDS (default 60) sets the fuzz time; RV_SKIP_SLOW=1 runs the unit tests only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

echo "== unit tests (release build)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRV_BENCH=ON >/dev/null
cmake --build build/release -j"$jobs"
(cd build/release && ctest --output-on-failure -j"$jobs")

if [ "${RV_SKIP_SLOW:-0}" = "1" ]; then exit 0; fi

echo "== fuzzing the reader (and reader + import) for ${RV_FUZZ_SECONDS:-60} s"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRV_FUZZ=ON -DRV_TESTS=OFF \
  -DRV_TOOLS=OFF -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/fuzz -j"$jobs"
bash fuzz/run.sh build/fuzz "${RV_FUZZ_SECONDS:-60}"

echo "== the libraries cross-compiled for 32-bit Windows (MinGW)"
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win32 -j"$jobs"

echo "== the launcher under Wine and Xvfb (end-to-end)"
bash tests/e2e/run.sh

echo "== unit tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRV_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
