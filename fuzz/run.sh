#!/usr/bin/env bash
# Runs the reader fuzzer for N seconds, then the reader-and-import fuzzer for half as long and
# the import-and-layout fuzzer for half as long again, from a seed corpus of our own cases and
# the real-world RTF files in tests/corpus. A crash leaves its input in fuzz/crashes/ and fails
# the run.
set -euo pipefail
build=${1:?build dir}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$here/crashes"
cp "$here"/seeds/* "$work/corpus/" 2>/dev/null || true
find "$here/../tests/corpus" -type f -name '*.rtf' -size -2M -exec cp {} "$work/corpus/" \;
for target in rtf_reader_fuzzer rtf_import_fuzzer layout_fuzzer; do
  echo "-- $target"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -dict="$here/rtf.dict" -artifact_prefix="$here/crashes/" -print_final_stats=1 \
    "$work/corpus" 2>&1 | tail -n 8
  seconds=$(( (seconds + 1) / 2 ))
done
# The picture decoders start from the test pictures.
mkdir -p "$work/pictures"
cp "$here/../tests/data/pictures"/* "$work/pictures/"
echo "-- picture_fuzzer"
"$build/fuzz/picture_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -artifact_prefix="$here/crashes/" -print_final_stats=1 "$work/pictures" 2>&1 | tail -n 8
