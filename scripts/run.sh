#!/usr/bin/env bash
# Sets everything up (installs what is missing, builds) and starts Zelk under Wine on $DISPLAY.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$ZELK_TOP/scripts/setup.sh"
"$ZELK_TOP/scripts/build.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "Zelk is built in $ZELK_DIST, but there is no display to show it on (DISPLAY is not set)." >&2
    echo "Run this inside an X session, or under a virtual one: xvfb-run -a $0" >&2
    exit 2
fi
export WINEPREFIX=${ZELK_RUN_WINEPREFIX:-$HOME/.wine-zelk}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
echo "Starting Zelk: press Alt+Escape to call it up."
exec wine "$ZELK_DIST/Zelk.exe"
