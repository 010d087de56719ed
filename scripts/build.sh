#!/usr/bin/env bash
# Builds both trees: native (portable core, its tests under ASan/UBSan, tools, theme packages)
# and Windows (Zelk.exe, HookDLL.dll, Win32 tests). Everything lands in $ZELK_DIST.
set -euo pipefail
source "$(dirname "$0")/env.sh"
jobs=${ZELK_JOBS:-$(nproc)}
zelk_configure "$ZELK_BUILD_ROOT/native"
cmake --build "$ZELK_BUILD_ROOT/native" -j "$jobs"
zelk_configure "$ZELK_BUILD_ROOT/win" -DCMAKE_TOOLCHAIN_FILE="$ZELK_TOP/cmake/mingw-w64-x86_64.cmake"
cmake --build "$ZELK_BUILD_ROOT/win" -j "$jobs"
