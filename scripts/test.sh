#!/usr/bin/env bash
# Runs every Zelk test: the portable core natively under ASan/UBSan, the Win32 unit tests and the
# end-to-end tests under Wine + Xvfb. Exits non-zero on any failure; the last line sums up.
set -uo pipefail
source "$(dirname "$0")/env.sh"
source "$ZELK_TOP/scripts/xsession.sh"

if [ -z "${ZELK_SKIP_SETUP:-}" ]; then
    "$ZELK_TOP/scripts/setup.sh" || { echo "Summary: 0 passed, 1 failed (set-up)"; exit 1; }
fi
"$ZELK_TOP/scripts/build.sh" || { echo "Summary: 0 passed, 1 failed (build)"; exit 1; }

log_dir="$ZELK_BUILD_ROOT/test-logs"
mkdir -p "$log_dir"
passed=0
failed=0
tally() {  # ctest log
    local line total bad
    line=$(grep -E 'tests? passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
    if [ -z "$line" ]; then
        failed=$((failed + 1))
        return
    fi
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$line")
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

tally_gtest() {  # log of a GoogleTest program
    local ok bad
    ok=$(sed -n -E 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$1" | tail -n 1)
    bad=$(sed -n -E 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$1" | tail -n 1)
    if [ -z "$ok" ] && [ -z "$bad" ]; then
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-0}))
}

echo "== Include ladder"
if "$ZELK_TOP/scripts/check-layers.sh"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi

echo "== Native tests (ASan/UBSan)"
ctest --test-dir "$ZELK_BUILD_ROOT/native" --output-on-failure -j "$(nproc)" 2>&1 | tee "$log_dir/native.log"
tally "$log_dir/native.log"

# The results of `expected` GoogleTest programs in one log: each "PASSED" and "FAILED" summary
# line; a program that ended without its summary counts as a failure.
tally_gtest_runs() {  # log expected
    local ok bad runs
    runs=$(grep -cE '^\[==========\] [0-9]+ tests? from .* ran\.' "$1")
    ok=$(sed -n -E 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$1" | awk '{s += $1} END {print s + 0}')
    bad=$(sed -n -E 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$1" | awk '{s += $1} END {print s + 0}')
    if [ "$runs" -lt "$2" ]; then failed=$((failed + $2 - runs)); fi
    passed=$((passed + ok))
    failed=$((failed + bad))
}

echo "== Windows tests under Wine"
if zelk_start_xvfb; then
    trap 'wineserver -k 2>/dev/null; zelk_stop_xvfb' EXIT
    zelk_prepare_prefix
    # One at a time: the program's single-instance objects and the hotkey are per session. A suite
    # that fails runs once more: under Wine a window manager's answer can now and then arrive after
    # the next change it was not meant for; a fault of Zelk's fails both runs. Both runs stay in
    # the log.
    ctest --test-dir "$ZELK_BUILD_ROOT/win" --output-on-failure -j 1 --timeout 600 --repeat until-pass:2 2>&1 |
        tee "$log_dir/wine.log"
    tally "$log_dir/wine.log"
    # The tests of text in every script once more under system locales whose legacy code pages
    # differ: Wine reads the locale when its server starts, so the server ends between them. A
    # program that fails runs once more, as above.
    unicode_wintests='LegacyToUtf8.*:CodePageToUtf8.*:Manifest.*:FontSpecGdi.*:LauncherPainterTest.*'
    unicode_wintests+=':KeyboardWindowTest.*:DroppedNamesTest.*:SystemPaths.*'
    unicode_e2e='UnicodeE2E.*:KeyboardE2E.CharactersOfEveryScript*'
    for locale_and_code_page in ru_RU.UTF-8:1251 el_GR.UTF-8:1253 ja_JP.UTF-8:932; do
        locale=${locale_and_code_page%:*}
        for run in "zelk_wintests.exe $unicode_wintests" "zelk_tests.exe ShippedLanguages.*" \
                   "tests/e2e/zelk_e2e.exe $unicode_e2e"; do
            program=${run%% *}
            for attempt in 1 2; do
                log="$log_dir/locale-$locale-$(basename "$program" .exe)-$attempt.log"
                wineserver -k 2>/dev/null
                echo "== $program under $locale (attempt $attempt)" | tee "$log"
                LANG=$locale ZELK_EXPECTED_CODE_PAGE=${locale_and_code_page#*:} timeout -k 10 600 wine "$ZELK_BUILD_ROOT/win/$program" --gtest_filter="${run#* }" \
                    2>&1 | tee -a "$log"
                grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log" && break
            done
            tally_gtest "$log"
        done
    done
    wineserver -k 2>/dev/null
    # At 200 %: entry icons, the tray icon and the dialogs Zelk sizes itself, and every options
    # page's texts in their controls, in a copy of the prefix whose scale is 192 DPI, on a screen
    # twice as large (the same room a 1280 x 1024 screen gives at 100 %).
    echo "== Windows tests at 200 % (192 DPI)"
    zelk_stop_xvfb
    ZELK_XVFB_SCREEN=2560x2048x24 zelk_start_xvfb
    (
        zelk_prepare_scaled_prefix 192 || exit 1
        timeout -k 10 600 "$ZELK_TOP/scripts/wine-exec.sh" "$ZELK_BUILD_ROOT/win/zelk_wintests.exe" \
            --gtest_filter='EntryIconSize*:TrayIconImage.*:DialogsAtScale.*'
        timeout -k 10 600 "$ZELK_TOP/scripts/wine-exec.sh" "$ZELK_BUILD_ROOT/win/tests/e2e/zelk_e2e.exe" \
            --gtest_filter='*DialogLookE2E.*:DialogScaleE2E.*'
        wineserver -k 2>/dev/null
    ) 2>&1 | tee "$log_dir/wine-192dpi.log"
    tally_gtest_runs "$log_dir/wine-192dpi.log" 2
    zelk_stop_xvfb
    trap - EXIT
else
    failed=$((failed + 1))
fi

echo "== Release: scripts/package.sh, its files and manifests, its installer under Wine"
# The release is built in a tree of its own; its installer and uninstaller run in a fresh prefix,
# so nothing of the other tests' runs is found there.
tally_summary() {  # log with a "Summary: N passed, N failed" line
    local line
    line=$(grep -E '^Summary: [0-9]+ passed, [0-9]+ failed' "$1" | tail -n 1)
    if [ -z "$line" ]; then
        failed=$((failed + 1))
        return
    fi
    passed=$((passed + $(sed -E 's/^Summary: ([0-9]+) passed.*/\1/' <<<"$line")))
    failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")))
}
# Signed with a certificate made for the test, so that the signing is tested as well.
test_certificate="$ZELK_BUILD_ROOT/test-signing"
if [ ! -s "$test_certificate/zelk-test.pfx" ]; then
    mkdir -p "$test_certificate"
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Zelk test signing" \
        -addext "extendedKeyUsage=codeSigning" -keyout "$test_certificate/key.pem" \
        -out "$test_certificate/cert.pem" >/dev/null 2>&1
    openssl pkcs12 -export -inkey "$test_certificate/key.pem" -in "$test_certificate/cert.pem" \
        -passout pass:zelk-test -out "$test_certificate/zelk-test.pfx"
fi
export ZELK_SIGN_PFX="$test_certificate/zelk-test.pfx" ZELK_SIGN_PASSWORD=zelk-test
if ZELK_SKIP_SETUP=1 "$ZELK_TOP/scripts/package.sh" 2>&1 | tee "$log_dir/package.log"; then
    passed=$((passed + 1))
    "$ZELK_TOP/scripts/check-release.sh" 2>&1 | tee "$log_dir/release.log"
    tally_summary "$log_dir/release.log"
    setup=$(ls "$ZELK_BUILD_ROOT"/release/Zelk-*-setup.exe 2>/dev/null | head -n 1)
    if [ -n "$setup" ] && zelk_start_xvfb; then
        (
            export WINEPREFIX="$ZELK_BUILD_ROOT/package-prefix"
            # Wine would also write the Start-menu shortcut as a desktop entry into this machine's
            # home folder.
            export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
            rm -rf "$WINEPREFIX"
            zelk_prepare_prefix
            # Six cases of a few seconds to half a minute each; a stuck installer or Zelk ends the step at
            # the time-out instead of holding the test command.
            ZELK_SETUP=$(winepath -w "$setup" 2>/dev/null) ZELK_RELEASE_SIGNED=1 WINEDEBUG=-all \
                timeout -k 10 420 wine "$ZELK_BUILD_ROOT/win/tests/e2e/zelk_package_e2e.exe" 2>&1
            timeout 30 wineserver -k 2>/dev/null
        ) | tee "$log_dir/package-e2e.log"
        tally_gtest "$log_dir/package-e2e.log"
        zelk_stop_xvfb
    else
        failed=$((failed + 1))
    fi
else
    failed=$((failed + 1))
fi
unset ZELK_SIGN_PFX ZELK_SIGN_PASSWORD

echo "== Fuzz targets (clang, libFuzzer, ${ZELK_FUZZ_SECONDS:-20} s each)"
# Each target runs its committed cases (every input that once found a fault) and then fuzzes for a
# short while; scripts/fuzz.sh SECONDS runs them for longer.
"$ZELK_TOP/scripts/fuzz.sh" "${ZELK_FUZZ_SECONDS:-20}" 2>&1 | tee "$log_dir/fuzz.log"
fuzz_line=$(grep -E '^Summary: [0-9]+ passed, [0-9]+ failed' "$log_dir/fuzz.log" | tail -n 1)
if [ -n "$fuzz_line" ]; then
    passed=$((passed + $(sed -E 's/^Summary: ([0-9]+) passed.*/\1/' <<<"$fuzz_line")))
    failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$fuzz_line")))
else
    failed=$((failed + 1))
fi

echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
