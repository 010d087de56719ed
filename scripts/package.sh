#!/usr/bin/env bash
# Builds Zelk's release and packs it:
#   build/release/Zelk-<version>-portable.zip   the program folder, as the folder Zelk\
#   build/release/Zelk-<version>-setup.exe      the per-user installer (packaging/zelk.nsi)
#   build/release/winget/, build/release/scoop/ the package manifests (packaging/), their
#                                               versions and SHA-256 sums filled in
# The release is built in trees of its own (build/release-build): optimised, no sanitizers, no
# debug information in the shipped images. The version is the one the update check compares
# (src/update/update_check.h), as CMake reads it.
# Signing: with ZELK_SIGN_PFX (a PKCS#12 certificate file) and ZELK_SIGN_PASSWORD set, Zelk.exe,
# HookDLL.dll, the installer and the uninstaller it writes are signed with osslsigncode
# (scripts/sign-file.sh; ZELK_SIGN_TIMESTAMP: a time-stamp server's address, optional); otherwise
# the release is unsigned and says so.
# ZELK_DOWNLOAD_BASE: where the manifests say the files are published.
set -euo pipefail
source "$(dirname "$0")/env.sh"
jobs=${ZELK_JOBS:-$(nproc)}
tree="$ZELK_BUILD_ROOT/release-build"
out="$ZELK_BUILD_ROOT/release"
stage="$tree/stage/Zelk"
download_base=${ZELK_DOWNLOAD_BASE:-https://www.tovirasoftware.com/Zelk/download}

# Like the other commands it installs what is missing first (the installer builder among it).
if [ -z "${ZELK_SKIP_SETUP:-}" ]; then
    "$ZELK_TOP/scripts/setup.sh"
fi
for tool in makensis osslsigncode sha256sum; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

if [ -n "${ZELK_SIGN_PFX:-}" ] && [ -z "${ZELK_SIGN_PASSWORD:-}" ]; then
    echo "package.sh: ZELK_SIGN_PFX is set but ZELK_SIGN_PASSWORD is not" >&2
    exit 1
fi

# Both trees assemble the program folder in the stage, never in dist/; an emptied stage makes
# their rules write every file again.
rm -rf "$tree/stage"
release_configure() {  # dir, extra CMake arguments
    local dir=$1; shift
    if [ ! -f "$dir/build.ninja" ]; then
        # Optimised as the tested trees are (-O2; GCC 12's -O3 warns falsely about string copies),
        # without their debug information.
        cmake -S "$ZELK_TOP" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELK_SANITIZE=OFF \
            -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
            -DZELK_DIST_DIR="$stage" -DZELK_THIRDPARTY_SRC="$ZELK_TOP/build/thirdparty/src" "$@" >/dev/null
    fi
}
echo "== Building the release in $tree"
release_configure "$tree/native"
cmake --build "$tree/native" -j "$jobs" --target zelk_themes
release_configure "$tree/win" -DCMAKE_TOOLCHAIN_FILE="$ZELK_TOP/cmake/mingw-w64-x86_64.cmake"
cmake --build "$tree/win" -j "$jobs" --target Zelk HookDLL zelk_languages
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$tree/win/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
objcopy=$(cache_value CMAKE_OBJCOPY)
objdump=$(cache_value CMAKE_OBJDUMP)
[ -n "$version" ] || { echo "package.sh: no project version in the release tree" >&2; exit 1; }

for image in Zelk.exe HookDLL.dll; do
    [ -f "$stage/$image" ] || { echo "package.sh: $image was not built" >&2; exit 1; }
    # Nothing of the build is shipped: no symbol table, no link to a debug file.
    "$objcopy" --strip-all --remove-section=.gnu_debuglink "$stage/$image"
    cmake -DOBJDUMP="$objdump" -DIMAGE="$stage/$image" "-DDEFERRED=comctl32;comdlg32;msi;powrprof;wininet;msftedit" \
        -P "$ZELK_TOP/cmake/CheckProgramImage.cmake"
    if "$objdump" -h "$stage/$image" | grep -Eq '\.(debug|gnu_debuglink)'; then
        echo "package.sh: $image still carries debug sections" >&2
        exit 1
    fi
done
for folder in languages themes; do
    ls "$stage/$folder"/*.zelk* >/dev/null 2>&1 || { echo "package.sh: $folder/ is empty" >&2; exit 1; }
done

sign() {  # file
    "$ZELK_TOP/scripts/sign-file.sh" "$1"
    echo "Signed $(basename "$1")"
}
signing=
[ -n "${ZELK_SIGN_PFX:-}" ] && signing=1
if [ -n "$signing" ]; then
    sign "$stage/Zelk.exe"
    sign "$stage/HookDLL.dll"
fi

mkdir -p "$out"
zip_name="Zelk-$version-portable.zip"
setup_name="Zelk-$version-setup.exe"
rm -f "$out/$zip_name" "$out/$setup_name"
(cd "$(dirname "$stage")" && cmake -E tar cf "$out/$zip_name" --format=zip --mtime=2026-01-01 Zelk)

echo "== Building the installer"
# A signed release's installer writes a signed uninstaller: the builder signs it while packing.
sign_uninstaller=()
[ -n "$signing" ] && sign_uninstaller=(-DSIGN="$ZELK_TOP/scripts/sign-file.sh")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DDIST="$stage" -DICON="$tree/win/src/resources/zelk.ico" \
    -DOUTFILE="$out/$setup_name" "${sign_uninstaller[@]}" "$ZELK_TOP/packaging/zelk.nsi"
[ -n "$signing" ] && sign "$out/$setup_name"

echo "== Filling in the manifests"
zip_sha=$(sha256sum "$out/$zip_name" | cut -d' ' -f1)
setup_sha=$(sha256sum "$out/$setup_name" | cut -d' ' -f1)
fill() {  # template, output
    mkdir -p "$(dirname "$2")"
    sed -e "s|@VERSION@|$version|g" \
        -e "s|@SETUP_URL@|$download_base/$setup_name|g" -e "s|@SETUP_SHA256@|${setup_sha^^}|g" \
        -e "s|@ZIP_URL@|$download_base/$zip_name|g" -e "s|@ZIP_SHA256@|$zip_sha|g" "$1" >"$2"
}
rm -rf "$out/winget" "$out/scoop"
for template in "$ZELK_TOP"/packaging/winget/*.yaml.in; do
    name=$(basename "$template" .in)
    fill "$template" "$out/winget/$name"
done
fill "$ZELK_TOP/packaging/scoop/zelk.json.in" "$out/scoop/zelk.json"

echo "Release $version in $out:"
(cd "$out" && ls -l "$zip_name" "$setup_name" winget scoop | sed 's/^/  /')
if [ -z "$signing" ]; then
    echo "The release is UNSIGNED: set ZELK_SIGN_PFX and ZELK_SIGN_PASSWORD to sign Zelk.exe, HookDLL.dll, the installer and its uninstaller."
fi
