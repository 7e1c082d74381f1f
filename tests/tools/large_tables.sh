#!/usr/bin/env bash
# The tools stay linear in their input on large tables; each case must be read well within the
# time limit. What each once cost:
# - a style sheet of 200,000 entries (6 MB): 45 s, every entry handed out reset the number
#   index; read as the document's style templates, minutes, each template looked for its
#   parent among all of them;
# - 40,000 paragraphs of different lists among 120,000 (6 MB): minutes, each marker reset the
#   override index and every list was compared with every list style;
# - 40,000 nested tables each left open inside its row (1.5 MB): over 30 s, their ends moved
#   the rows' text out one item at a time from the front;
# - a cell merged down through 80,000 rows (5.5 MB): 39 s, each row walked up to the span's
#   main cell and numbered every item the cell had gathered.
set -euo pipefail
rtfdump=${1:?rtfdump}
rtfconv=${2:?rtfconv}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { printf "{\\rtf1{\\stylesheet";
             for (i = 0; i < 200000; i++) printf "{\\s%d\\sbasedon%d\\snext%d S%d;}", i, i - 1, i + 1, i;
             printf "}"; for (i = 0; i < 1000; i++) printf "\\s%d x\\par", i; printf "}" }' > "$work/styles.rtf"
awk 'BEGIN { printf "{\\rtf1{\\*\\listtable";
             for (i = 0; i < 120000; i++) printf "{\\list\\listtemplateid%d{\\listlevel\\levelnfc0{\\leveltext\\'"'"'02\\'"'"'00.;}}\\listid%d}", i, i;
             printf "}{\\*\\listoverridetable";
             for (i = 0; i < 120000; i++) printf "{\\listoverride\\listid%d\\listoverridecount0\\ls%d}", i, i + 1;
             printf "}"; for (i = 1; i <= 120000; i += 3) printf "\\pard\\ls%d x\\par", i; printf "}" }' > "$work/lists.rtf"
awk 'BEGIN { printf "{\\rtf1";
             for (i = 1; i <= 40000; i++) printf "\\pard\\intbl\\itap%d t%d\\nestcell ", i, i;
             printf "\\pard end\\par}" }' > "$work/nested.rtf"
timeout 20 "$rtfconv" --launcher "$work/nested.rtf" --to text > "$work/nested.txt"
[ "$(grep -c '^t' "$work/nested.txt")" = 40000 ] && [ "$(tail -n 1 "$work/nested.txt")" = end ] ||
  { echo "nested: rtfconv lost text"; exit 1; }
awk 'BEGIN { printf "{\\rtf1";
             for (i = 0; i < 80000; i++) printf "\\trowd\\clvmrg\\cellx1000\\clvmgf\\cellx2000\\intbl a\\cell b\\cell\\row";
             printf "}" }' > "$work/spans.rtf"
timeout 20 "$rtfconv" --launcher "$work/spans.rtf" --to text > "$work/spans.txt"
[ "$(tr -cd a < "$work/spans.txt" | wc -c)" = 80000 ] || { echo "spans: rtfconv lost text"; exit 1; }
for f in styles lists; do
  timeout 20 "$rtfdump" "$work/$f.rtf" > "$work/$f.jsonl"
  # The dump ends with the end event: the whole input was read.
  tail -n 1 "$work/$f.jsonl" | grep -q '"ev":"end","code":0' || { echo "$f: rtfdump did not finish"; exit 1; }
  timeout 20 "$rtfconv" --launcher "$work/$f.rtf" --to text > "$work/$f.txt"
  grep -q x "$work/$f.txt" || { echo "$f: rtfconv lost the text"; exit 1; }
done
# The style sheet as the document's style templates.
timeout 20 "$rtfconv" --launcher --UseStyleTemplates=true "$work/styles.rtf" --to text > "$work/templates.txt"
[ "$(grep -c x "$work/templates.txt")" = 1000 ] || { echo "templates: rtfconv lost paragraphs"; exit 1; }
grep -c '"n":199999' "$work/styles.jsonl" > /dev/null || { echo "styles: the last entry is missing"; exit 1; }
[ "$(grep -c 'x$' "$work/lists.txt")" = 40000 ] || { echo "lists: rtfconv lost paragraphs"; exit 1; }
echo "large tables: dumped and imported in time"
