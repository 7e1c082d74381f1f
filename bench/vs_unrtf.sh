#!/usr/bin/env bash
# Whole-process speed of `rtfconv --launcher FILE --to text` beside Debian's `unrtf --text FILE`
# on generated 8 MB documents (plain paragraphs, formatted runs, table rows), in one run on the
# same machine. Prints MB/s of each and our ratio; the best of five runs counts for each side.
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

# Best wall time of five runs of a command, in seconds.
best_of_five() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    best=$(echo "$start $end ${best:-1e9}" | awk '{ d = $2 - $1; print (d < $3 ? d : $3) }')
  done
  echo "$best"
}

printf '%-8s %12s %12s %8s\n' workload "ours MB/s" "unrtf MB/s" ratio
for kind in text format table; do
  python3 "$here/gen_rtf.py" "$kind" 8 "$work/$kind.rtf"
  mb=$(stat -c %s "$work/$kind.rtf" | awk '{ print $1 / 1048576 }')
  ours=$(best_of_five "$rtfconv" --launcher "$work/$kind.rtf" --to text)
  if [ "$have_unrtf" = 1 ]; then
    theirs=$(best_of_five unrtf --text "$work/$kind.rtf")
    echo "$kind $mb $ours $theirs" | awk '{ printf "%-8s %12.1f %12.1f %7.1fx\n", $1, $2 / $3, $2 / $4, $4 / $3 }'
  else
    echo "$kind $mb $ours" | awk '{ printf "%-8s %12.1f\n", $1, $2 / $3 }'
  fi
done
