#!/usr/bin/env bash
# Builds what the speed benchmark needs and runs it under Wine + Xvfb (with a window manager, as
# on a user's desktop): Zelk's figures beside the baselines of a minimal program, measured in the
# same run, for 100, 1,000 and 5,000 entries, and for 100 entries again at a display scale of 200 %.
# Optional argument: runs per start figure (at least 5).
set -euo pipefail
source "$(dirname "$0")/env.sh"
source "$ZELK_TOP/scripts/xsession.sh"
jobs=${ZELK_JOBS:-$(nproc)}
[ -d "$ZELK_TOP/build/thirdparty/src" ] || "$ZELK_TOP/scripts/fetch-sources.sh"
# The theme packages and language files of the program folder come from the native tree.
zelk_configure "$ZELK_BUILD_ROOT/native"
cmake --build "$ZELK_BUILD_ROOT/native" -j "$jobs" --target zelk_themes zelk_languages
zelk_configure "$ZELK_BUILD_ROOT/win" -DCMAKE_TOOLCHAIN_FILE="$ZELK_TOP/cmake/mingw-w64-x86_64.cmake"
cmake --build "$ZELK_BUILD_ROOT/win" -j "$jobs" --target Zelk HookDLL zelk_launcher_bench zelk_bench_baseline

zelk_start_xvfb
openbox_pid=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    openbox_pid=$!
fi
# Every step tolerates what already ended (the display's own window manager makes this one give
# up at once), so the display is always stopped.
cleanup() {
    wineserver -k 2>/dev/null || true
    if [ -n "$openbox_pid" ]; then kill "$openbox_pid" 2>/dev/null || true; fi
    zelk_stop_xvfb || true
}
trap cleanup EXIT
zelk_prepare_prefix
wine "$ZELK_BUILD_ROOT/win/bench/zelk_launcher_bench.exe" "$(winepath -w "$ZELK_DIST")" "${1:-7}"

# Once more at 200 %: 100 entries, the baseline's window of the same pixel size.
echo
"$ZELK_TOP/scripts/at-display-scale.sh" 192 "$ZELK_BUILD_ROOT/win/bench/zelk_launcher_bench.exe" \
    "$(winepath -w "$ZELK_DIST")" "${1:-7}" 100
