#!/usr/bin/env bash
# Laying out and drawing stay linear in the document: a paragraph of 80,000 tab stops and tabs
# (1.2 MB) and a table of 160,000 rows (8.8 MB) must become PDF well within the time limit.
# The tabs once took 28 s, each looking at every stop; the rows minutes, each row looking at
# every cell for spans that end in it and each page at every instruction of the document.
set -euo pipefail
rtfconv=${1:?rtfconv}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { printf "{\\rtf1\\pard"; for (i = 0; i < 80000; i++) printf "\\tx%d", i * 5;
             printf " "; for (i = 0; i < 80000; i++) printf "a\\tab "; printf "\\par}" }' > "$work/tabs.rtf"
awk 'BEGIN { printf "{\\rtf1";
             for (i = 0; i < 160000; i++) printf "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row";
             printf "}" }' > "$work/rows.rtf"
for f in tabs rows; do
  timeout 20 "$rtfconv" --launcher "$work/$f.rtf" --to pdf -o "$work/$f.pdf"
  head -c 5 "$work/$f.pdf" | grep -q '%PDF-' || { echo "$f: no PDF written"; exit 1; }
done
echo "long layouts: drawn in time"
