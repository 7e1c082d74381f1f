#!/usr/bin/env bash
# End-to-end tests of the launcher under Wine and Xvfb: builds the sample medium, prepares the
# Wine prefix and a virtual display, and runs the checks in launcher_e2e.py.
# UPDATE_REFERENCE=1 rewrites the reference screenshot instead of comparing with it.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh --wine
work=$PWD/build/e2e
rm -rf "$work"
mkdir -p "$work"
bash scripts/medium.sh "$work/medium"
cmake --build build/win32 -j2 --target runprocess_check >/dev/null
source scripts/wine-env.sh
wine_prefix_ready
# Its own display always, so the tests see exactly one screen of a known size.
unset DISPLAY
ensure_display
trap 'wineserver -k 2>/dev/null || true; stop_display' EXIT
python3 tests/e2e/launcher_e2e.py "$work" build/win32/launcher/runprocess_check.exe
