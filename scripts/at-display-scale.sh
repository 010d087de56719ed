#!/usr/bin/env bash
# at-display-scale.sh DPI PROGRAM [ARGS...]: runs one Windows program under Wine with the display
# scale set to DPI dots per inch (96 is 100 %). Wine takes the scale from LogPixels when its
# server starts, so the server is ended before and after, and the prefix gets 96 back however the
# program ends: the other tests count on 100 %.
source "$(dirname "$0")/env.sh"
dpi=$1
shift
set_scale() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 &&
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    local status=$?
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    return $status
}
trap 'set_scale 96' EXIT
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
set_scale "$dpi" || { echo "could not set the display scale to $dpi dpi"; exit 2; }
"$(dirname "$0")/wine-exec.sh" "$@"
