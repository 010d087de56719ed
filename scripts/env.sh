# Shared settings of Zelk's scripts; sourced, not run.
# ZELK_BUILD_ROOT and ZELK_DIST let several work trees build side by side.
ZELK_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELK_BUILD_ROOT=${ZELK_BUILD_ROOT:-$ZELK_TOP/build}
ZELK_DIST=${ZELK_DIST:-$ZELK_TOP/dist}
export WINEPREFIX=${ZELK_WINEPREFIX:-$ZELK_BUILD_ROOT/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
