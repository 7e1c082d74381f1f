#!/bin/bash
# Runs rtfdump and rtfconv on the golden cases (cases/NAME.rtf) and compares their output with
# the expected files beside each case: NAME.dump (rtfdump), NAME.json (rtfconv --to json),
# NAME.txt (rtfconv --to text). A case is checked only for the expected files it has.
# usage: golden.sh RTFDUMP RTFCONV [--update] [NAME...]
#   --update writes the expected files instead of comparing (regen.sh calls it so).
set -u
dump=$(realpath "$1") conv=$(realpath "$2")
shift 2
update=0
if [ "${1:-}" = --update ]; then update=1; shift; fi
cd "$(dirname "$0")/cases" || exit 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for rtf in *.rtf; do names+=("${rtf%.rtf}"); done
fi

# The tool output for one kind of expected file; the case is named relative to cases/ so
# that no path of this checkout shows in the output.
run() {
  case "$1" in
    dump) "$dump" "$2" ;;
    json) "$conv" "$2" --to json ;;
    txt) "$conv" "$2" --to text ;;
  esac
}

failed=0
for name in "${names[@]}"; do
  kinds=()
  for kind in dump json txt; do [ -e "$name.$kind" ] && kinds+=("$kind"); done
  # A new case without expected files gets all three on --update.
  if [ ${#kinds[@]} -eq 0 ]; then
    if [ $update -eq 1 ]; then kinds=(dump json txt); else echo "$name: no expected files"; failed=1; fi
  fi
  for kind in "${kinds[@]}"; do
    out=$(mktemp)
    if ! run "$kind" "$name.rtf" > "$out"; then
      echo "$name.$kind: the tool failed"
      failed=1
    elif [ $update -eq 1 ]; then
      cp "$out" "$name.$kind"
    elif ! diff -u "$name.$kind" "$out"; then
      echo "$name.$kind: output differs from the expected file (tests/tools/regen.sh updates it)"
      failed=1
    fi
    rm -f "$out"
  done
done
exit $failed
