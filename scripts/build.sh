#!/usr/bin/env bash
# Builds both trees: native (portable core, its tests under ASan/UBSan, tools, theme packages)
# and Windows (Zelk.exe, HookDLL.dll, Win32 tests). Everything lands in $ZELK_DIST.
set -euo pipefail
source "$(dirname "$0")/env.sh"
jobs=${ZELK_JOBS:-$(nproc)}
configure() {  # build dir, extra args...
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$ZELK_TOP" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DZELK_DIST_DIR="$ZELK_DIST" -DZELK_THIRDPARTY_SRC="$ZELK_TOP/build/thirdparty/src" "$@" >/dev/null
    fi
}
configure "$ZELK_BUILD_ROOT/native"
cmake --build "$ZELK_BUILD_ROOT/native" -j "$jobs"
configure "$ZELK_BUILD_ROOT/win" -DCMAKE_TOOLCHAIN_FILE="$ZELK_TOP/cmake/mingw-w64-x86_64.cmake"
cmake --build "$ZELK_BUILD_ROOT/win" -j "$jobs"
