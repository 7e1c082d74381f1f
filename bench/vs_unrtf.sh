#!/usr/bin/env bash
# Whole-process speed of `rtfconv --launcher FILE --to text` beside Debian's `unrtf --text FILE`
# on generated 8 MB documents (plain paragraphs, formatted runs, table rows), in one run on the
# same machine. Prints MB/s of each and our ratio; the best of seven runs counts for each side,
# and the two sides take turns, so that a busy spell of the machine falls on both.
# Usage: bench/vs_unrtf.sh [BUILD_DIR] (a Release build of rtfconv; default build/bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/bench}
rtfconv=$build/tools/rtfconv
[ -x "$rtfconv" ] || { echo "no rtfconv in $build/tools: build it first" >&2; exit 2; }
have_unrtf=1
command -v unrtf > /dev/null || { have_unrtf=0; echo "unrtf is not installed: our figures only"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Wall time of one run of a command, in seconds.
time_once() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ print $2 - $1 }'
}

min() { echo "$1 $2" | awk '{ print ($1 < $2 ? $1 : $2) }'; }

printf '%-8s %12s %12s %8s\n' workload "ours MB/s" "unrtf MB/s" ratio
for kind in text format table; do
  python3 "$here/gen_rtf.py" "$kind" 8 "$work/$kind.rtf"
  mb=$(stat -c %s "$work/$kind.rtf" | awk '{ print $1 / 1048576 }')
  ours=1e9
  theirs=1e9
  for _ in 1 2 3 4 5 6 7; do
    ours=$(min "$ours" "$(time_once "$rtfconv" --launcher "$work/$kind.rtf" --to text)")
    if [ "$have_unrtf" = 1 ]; then
      theirs=$(min "$theirs" "$(time_once unrtf --text "$work/$kind.rtf")")
    fi
  done
  if [ "$have_unrtf" = 1 ]; then
    echo "$kind $mb $ours $theirs" | awk '{ printf "%-8s %12.1f %12.1f %7.1fx\n", $1, $2 / $3, $2 / $4, $4 / $3 }'
  else
    echo "$kind $mb $ours" | awk '{ printf "%-8s %12.1f\n", $1, $2 / $3 }'
  fi
done
