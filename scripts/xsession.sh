# Starts a private Xvfb display and exports DISPLAY; sourced. The display ends with the caller.
zelk_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # ZELK_XVFB_SCREEN gives another size: a run at 200 % wants a screen twice as large.
    Xvfb -displayfd 3 -screen 0 "${ZELK_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    ZELK_XVFB_PID=$!
    local display
    read -r -t 20 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$display"
    # A window manager, as every user has: without one Wine stalls about 2 s on each hide of an
    # active window. Ready once it has announced itself on the root window.
    if command -v openbox >/dev/null; then
        openbox --sm-disable >/dev/null 2>&1 &
        ZELK_WM_PID=$!
        local waited=0
        while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && [ $waited -lt 100 ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
    fi
}
zelk_stop_xvfb() {
    [ -n "${ZELK_WM_PID:-}" ] && kill "$ZELK_WM_PID" 2>/dev/null && wait "$ZELK_WM_PID" 2>/dev/null
    ZELK_WM_PID=
    [ -n "${ZELK_XVFB_PID:-}" ] && kill "$ZELK_XVFB_PID" 2>/dev/null && wait "$ZELK_XVFB_PID" 2>/dev/null
    ZELK_XVFB_PID=
}
# Boots the test prefix once, inside the X session (a Wine command run without a display leaves
# the prefix's desktop without a display driver), and warms it: the very first run after wineboot
# has failed spuriously with layered windows and the tray.
zelk_prepare_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Booting the Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        # The boot's helper processes normally end within seconds; one that lingers must not hold
        # the whole test run.
        timeout 120 wineserver -w || wineserver -k
    fi
    # Names in Chinese, Japanese, Korean or Arabic: Windows links its interface fonts to fonts of
    # those scripts; here the themes' and dialogs' faces resolve to Liberation Sans, which gets the
    # same kind of link to the installed CJK fonts and DejaVu Sans, for each of its styles (Wine
    # looks the link up by the style's full name). A link on a face that is not installed would
    # make the fallback font the face itself, and Latin letters would turn to boxes.
    if [ ! -f "$WINEPREFIX/.zelk-fontlink" ]; then
        local style linked=1
        for style in '' ' Bold' ' Italic' ' Bold Italic'; do
            wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
                /v "Liberation Sans$style" /t REG_MULTI_SZ \
                /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0DroidSansFallbackFull.ttf,Droid Sans Fallback\0DejaVuSans.ttf,DejaVu Sans' \
                /f \
                >/dev/null 2>&1 || linked=
        done
        [ -n "$linked" ] && touch "$WINEPREFIX/.zelk-fontlink"
        timeout 60 wineserver -w
    fi
    local warm="$ZELK_BUILD_ROOT/win/tests/e2e/zelk_e2e.exe"
    if [ -f "$warm" ] && [ ! -f "$WINEPREFIX/.zelk-warm" ]; then
        timeout 120 wine "$warm" --warm-up >/dev/null 2>&1 || true
        touch "$WINEPREFIX/.zelk-warm"
    fi
}
# Makes a copy of the booted test prefix whose display scale is `dpi` (96 is 100 %) and exports
# WINEPREFIX to it; sourced, inside the X session, after zelk_prepare_prefix. Wine reads the scale
# from LogPixels when its server starts, so the copy's server is ended after the change. The
# copy is made afresh each time: nothing of an earlier run stays in it.
zelk_prepare_scaled_prefix() {
    local dpi=$1
    local base=$WINEPREFIX
    local scaled="$ZELK_BUILD_ROOT/wineprefix-dpi$dpi"
    WINEPREFIX=$base wineserver -w 2>/dev/null
    rm -rf "$scaled"
    cp -a "$base" "$scaled" || return 1
    export WINEPREFIX=$scaled
    # scripts/env.sh (sourced again by wine-exec.sh) takes the prefix from here.
    export ZELK_WINEPREFIX=$scaled
    local key
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || return 1
    done
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    return 0
}
