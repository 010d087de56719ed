# Shared settings of Zelk's scripts; sourced, not run.
# ZELK_BUILD_ROOT and ZELK_DIST let several work trees build side by side.
ZELK_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZELK_BUILD_ROOT=${ZELK_BUILD_ROOT:-$ZELK_TOP/build}
ZELK_DIST=${ZELK_DIST:-$ZELK_TOP/dist}
export WINEPREFIX=${ZELK_WINEPREFIX:-$ZELK_BUILD_ROOT/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
# Configures the CMake tree `dir` once (Ninja, the program folder, the Debian sources); extra
# arguments go to CMake.
zelk_configure() {
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ZELK_TOP" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DZELK_DIST_DIR="$ZELK_DIST" -DZELK_THIRDPARTY_SRC="$ZELK_TOP/build/thirdparty/src" "$@" >/dev/null
    fi
}
