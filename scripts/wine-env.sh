# Sourced by run.sh, medium.sh users and the end-to-end tests: the Wine prefix of this tree
# (build/wineprefix) with fonts that can show Vietnamese, and a virtual display when needed.
# Expects the repository root as the current folder.

export WINEPREFIX="${WINEPREFIX_OVERRIDE:-$PWD/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine reads file names in the locale's encoding: UTF-8, for folders with Vietnamese letters.
export LC_ALL=C.UTF-8
# No menu entries or file associations on the host, no .NET or Gecko installers, and nothing
# handed to the host's xdg-open.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# Creates the prefix once and maps the Windows fonts the launcher and documents ask for to
# fonts with Vietnamese glyphs: Tahoma to DejaVu Sans Condensed, the others to Liberation.
wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/.orvan-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1
    local key='HKCU\Software\Wine\Fonts\Replacements' name font
    while IFS='=' read -r name font; do
      wine reg add "$key" /v "$name" /t REG_SZ /d "$font" /f >/dev/null 2>&1
    done <<'FONTS'
Tahoma=DejaVu Sans Condensed
Arial=Liberation Sans
Times New Roman=Liberation Serif
Courier New=Liberation Mono
FONTS
    # .pdf and other documents stay inside Wine: no association with the host's programs.
    wine reg delete 'HKCU\Software\Wine\FileOpenAssociations' /f >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.orvan-ready"
  fi
}

# Starts Xvfb on a free display when there is none and exports DISPLAY; XVFB_PID is set when
# this started one.
XVFB_PID=""
ensure_display() {
  if [ -n "${DISPLAY:-}" ]; then return 0; fi
  local n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

stop_display() {
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""; fi
}

# Waits until a window named "ORVAN Setup" is mapped and prints its id.
wait_for_launcher_window() {
  local i id
  for i in $(seq "${1:-300}"); do
    id=$(xdotool search --onlyvisible --name '^ORVAN Setup$' 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}
