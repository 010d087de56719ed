#!/usr/bin/env bash
# Builds Zelk's fuzz targets with clang (ASan, UBSan, libFuzzer) in build/fuzz and runs each for
# SECONDS seconds on its corpus: the committed cases in tests/fuzz/corpus/<target> (seeds and every
# input that once found a fault, all run first) plus seeds from the project's own files, growing
# in build/fuzz/corpus/<target>.
#   scripts/fuzz.sh SECONDS [TARGET...]      targets: utf8 text_fold catalogue theme_config language_file package
#                                            command_line layout icon_file png update dropped_names (all when none
#                                            is named)
# Prints one line per target with its executions; a crash, leak or broken property is kept in
# build/fuzz/findings/<target>/ and makes the script fail. The last line sums up like test.sh.
set -uo pipefail
source "$(dirname "$0")/env.sh"
seconds=${1:-60}
shift || true
all=(utf8 text_fold catalogue theme_config language_file package command_line layout icon_file png update dropped_names)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
build="$ZELK_BUILD_ROOT/fuzz"
fuzz_src="$ZELK_TOP/tests/fuzz"

# ZELK_FUZZ_NO_BUILD=1 runs what is built (for several runs side by side).
if [ -n "${ZELK_FUZZ_NO_BUILD:-}" ]; then
    :
elif [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ZELK_TOP" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELK_FUZZ=ON -DZELK_DIST_DIR="$build/dist" >/dev/null ||
        { echo "Summary: 0 passed, 1 failed (fuzz configure)"; exit 1; }
fi
if [ -z "${ZELK_FUZZ_NO_BUILD:-}" ]; then
    cmake --build "$build" -j "${ZELK_JOBS:-$(nproc)}" --target zelk_fuzz_all ||
        { echo "Summary: 0 passed, 1 failed (fuzz build)"; exit 1; }
fi

# Seeds from the project's own files, refreshed on every run.
seed() {  # target, files...
    local target=$1; shift
    local dir="$build/seeds/$target"
    mkdir -p "$dir"
    local f
    for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/$(basename "$(dirname "$f")")-$(basename "$f")"; done
}
seed theme_config "$ZELK_TOP"/themes/*/config.xml
seed language_file "$ZELK_TOP"/languages/*.zelklang
seed package "$ZELK_DIST"/themes/*.zelktheme
seed png "$ZELK_BUILD_ROOT"/native/themes/stage/*/images/*.png

passed=0
failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings" "$build/seeds/$target"
    options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/")
    [ -f "$fuzz_src/$target.dict" ] && options+=(-dict="$fuzz_src/$target.dict")
    [ -f "$fuzz_src/$target.options" ] && mapfile -t -O ${#options[@]} options < "$fuzz_src/$target.options"
    log="$build/$target.log"
    ("$build/tests/fuzz/fuzz_$target" "${options[@]}" "$corpus" "$fuzz_src/corpus/$target" "$build/seeds/$target") \
        >"$log" 2>&1
    status=$?
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1)
    if [ $status -eq 0 ]; then
        echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no findings"
        passed=$((passed + 1))
    else
        echo "fuzz $target: FAILED after ${runs:-?} executions (exit $status); see $log and $findings"
        grep -E 'ERROR|runtime error|property broken|Test unit written' "$log" | head -n 5
        failed=$((failed + 1))
    fi
done
echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
