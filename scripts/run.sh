#!/usr/bin/env bash
# Sets up, builds the sample installation medium in build/medium and starts the launcher on it
# under Wine. With a display it runs until the window is closed; without one it runs under
# Xvfb, saves a screenshot as PNG, prints its path and stops the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --wine
medium=$PWD/build/medium
rm -rf "$medium"
bash scripts/medium.sh "$medium"
source scripts/wine-env.sh
wine_prefix_ready

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$medium/autorun.exe"
fi

ensure_display
trap 'wineserver -k 2>/dev/null || true; stop_display' EXIT
wine "$medium/autorun.exe" &
if ! wait_for_launcher_window >/dev/null; then
  echo "the launcher's window did not appear" >&2
  exit 1
fi
sleep 2  # let every control finish painting
shot=$PWD/build/launcher-screenshot.png
import -window root "$shot"
echo "$shot"
