#!/usr/bin/env bash
# Sets everything up (installs what is missing, builds) and starts Zelk under Wine on $DISPLAY.
set -euo pipefail
source "$(dirname "$0")/env.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "Zelk needs a display: run this inside an X session (or e.g. 'xvfb-run -a $0')." >&2
    exit 2
fi
"$ZELK_TOP/scripts/setup.sh"
"$ZELK_TOP/scripts/build.sh"
export WINEPREFIX=${ZELK_RUN_WINEPREFIX:-$HOME/.wine-zelk}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once)"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
echo "Starting Zelk: press Alt+Escape to call it up."
exec wine "$ZELK_DIST/Zelk.exe"
