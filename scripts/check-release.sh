#!/usr/bin/env bash
# Checks what scripts/package.sh wrote in build/release against itself: the zip holds the program
# folder, and every field of the winget and Scoop manifests (versions, installer type and scope,
# silent switches, addresses, SHA-256 sums) agrees with the files and the version built, and the
# programs and the installer are signed when the release was. Ends with
# "Summary: N passed, N failed".
set -uo pipefail
source "$(dirname "$0")/env.sh"
out="$ZELK_BUILD_ROOT/release"
cache="$ZELK_BUILD_ROOT/release-build/win/CMakeCache.txt"
passed=0
failed=0
check() {  # description, command...
    local what=$1; shift
    if "$@" >/dev/null 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what"
    fi
}
field() {  # file, YAML key: the value after "key:" (the first one)
    sed -n -E "s/^[[:space:]-]*$2:[[:space:]]*(.*[^[:space:]])[[:space:]]*$/\1/p" "$1" | head -n 1
}
json_field() {  # file, key: a string value
    sed -n -E "s/^[[:space:]]*\"$2\":[[:space:]]*\"([^\"]*)\".*/\1/p" "$1" | head -n 1
}
equals() { [ "$1" = "$2" ]; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$cache" 2>/dev/null)
source_version=$(sed -n -E 's/.*kZelkVersion = "([0-9.]+)".*/\1/p' "$ZELK_TOP/src/update/update_check.h")
check "the release's version is the update check's ($version, $source_version)" equals "$version" "$source_version"
zip="$out/Zelk-$version-portable.zip"
setup="$out/Zelk-$version-setup.exe"
check "the portable zip exists" test -s "$zip"
check "the installer exists" test -s "$setup"

listing=$(unzip -Z1 "$zip" 2>/dev/null | sed 's#/$##' | sort)
expected=$(printf '%s\n' Zelk Zelk/HookDLL.dll Zelk/Zelk.exe Zelk/languages Zelk/languages/english.zelklang \
    Zelk/languages/german.zelklang Zelk/themes Zelk/themes/aurora.zelktheme Zelk/themes/titan.zelktheme | sort)
check "the zip holds the program folder Zelk\\ and nothing else" equals "$listing" "$expected"

# Signed by the certificate ZELK_SIGN_PFX names when it is set (as scripts/package.sh signs), else
# not signed at all: the programs in the zip and the installer (the end-to-end cases look at the
# uninstaller it writes).
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" Zelk/Zelk.exe Zelk/HookDLL.dll -d "$unpacked" 2>/dev/null
if [ -n "${ZELK_SIGN_PFX:-}" ]; then
    openssl pkcs12 -in "$ZELK_SIGN_PFX" -passin "pass:${ZELK_SIGN_PASSWORD:-}" -nokeys -clcerts \
        -out "$unpacked/signer.pem" 2>/dev/null
    for program in "$unpacked/Zelk/Zelk.exe" "$unpacked/Zelk/HookDLL.dll" "$setup"; do
        check "$(basename "$program") is signed by the release's certificate" \
            osslsigncode verify -CAfile "$unpacked/signer.pem" -in "$program"
    done
else
    for program in "$unpacked/Zelk/Zelk.exe" "$unpacked/Zelk/HookDLL.dll" "$setup"; do
        check "$(basename "$program") is not signed" \
            bash -c "! osslsigncode extract-signature -in '$program' -out '$unpacked/$(basename "$program").sig'"
    done
fi

zip_sha=$(sha256sum "$zip" | cut -d' ' -f1)
setup_sha=$(sha256sum "$setup" | cut -d' ' -f1)
winget="$out/winget"
for manifest in Tovira.Zelk.yaml Tovira.Zelk.installer.yaml Tovira.Zelk.locale.en-US.yaml; do
    file="$winget/$manifest"
    check "winget $manifest exists" test -s "$file"
    check "winget $manifest names the package" equals "$(field "$file" PackageIdentifier)" "Tovira.Zelk"
    check "winget $manifest has the version" equals "$(field "$file" PackageVersion)" "$version"
    check "winget $manifest has no placeholder left" bash -c "! grep -q '@[A-Z0-9_]*@' '$file'"
done
check "winget version manifest" equals "$(field "$winget/Tovira.Zelk.yaml" ManifestType) $(field "$winget/Tovira.Zelk.yaml" DefaultLocale)" "version en-US"
installer="$winget/Tovira.Zelk.installer.yaml"
check "winget installer type is nullsoft" equals "$(field "$installer" InstallerType)" nullsoft
check "winget installer scope is user" equals "$(field "$installer" Scope)" user
check "winget silent switch" equals "$(field "$installer" Silent)" /S
check "winget silent-with-progress switch" equals "$(field "$installer" SilentWithProgress)" /S
check "winget installer address names the installer" equals "$(basename "$(field "$installer" InstallerUrl)")" "$(basename "$setup")"
check "winget installer SHA-256 is the installer's" equals "$(field "$installer" InstallerSha256)" "${setup_sha^^}"
locale="$winget/Tovira.Zelk.locale.en-US.yaml"
check "winget locale" equals "$(field "$locale" ManifestType) $(field "$locale" PackageLocale) $(field "$locale" PackageName)" "defaultLocale en-US Zelk"
check "winget publisher" equals "$(field "$locale" Publisher)" "Tovira Software"

scoop="$out/scoop/zelk.json"
check "the Scoop manifest exists" test -s "$scoop"
check "Scoop version" equals "$(json_field "$scoop" version)" "$version"
check "Scoop address names the zip" equals "$(basename "$(json_field "$scoop" url)")" "$(basename "$zip")"
check "Scoop SHA-256 is the zip's" equals "$(json_field "$scoop" hash)" "$zip_sha"
check "Scoop unpacks the zip's folder" equals "$(json_field "$scoop" extract_dir)" Zelk
check "Scoop keeps nothing of its own (no persist)" bash -c "! grep -q '\"persist\"' '$scoop'"
check "Scoop manifest has no placeholder left" bash -c "! grep -q '@[A-Z0-9_]*@' '$scoop'"

echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
