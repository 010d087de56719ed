#!/usr/bin/env bash
# Runs one Windows program under Wine in Zelk's test prefix (set up by scripts/test.sh).
source "$(dirname "$0")/env.sh"
exec wine "$@"
