#!/bin/bash
# Regenerates the expected output of the tools' golden cases with a build's rtfdump and
# rtfconv. After an intended change of the tools' output, run it, read the diff of
# tests/tools/cases and commit it with the change.
# usage: tests/tools/regen.sh BUILD_DIR [NAME...]    e.g. tests/tools/regen.sh build/dev
set -eu
build=$1
shift
exec "$(dirname "$0")/golden.sh" "$build/tools/rtfdump" "$build/tools/rtfconv" --update "$@"
