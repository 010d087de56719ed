#!/usr/bin/env bash
# Runs one Windows program under Wine in Zelk's test prefix (set up by scripts/test.sh).
# Its output goes through a file: a console host Wine starts for the program can outlive it with the
# caller's pipe still open, and ctest would then wait for that pipe until its time-out.
source "$(dirname "$0")/env.sh"
out=$(mktemp)
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
