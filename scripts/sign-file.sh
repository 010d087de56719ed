#!/usr/bin/env bash
# Signs one Windows program in place with osslsigncode: the certificate ZELK_SIGN_PFX (PKCS#12),
# its password ZELK_SIGN_PASSWORD, and, when ZELK_SIGN_TIMESTAMP names a time-stamp server, a
# time stamp. scripts/package.sh signs the programs and the installer with it, and the installer
# builder the uninstaller it writes into the installer.
set -euo pipefail
file=$1
: "${ZELK_SIGN_PFX:?names the certificate}" "${ZELK_SIGN_PASSWORD:?is the password of the certificate}"
signed="$file.signed"
timestamp=()
[ -n "${ZELK_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$ZELK_SIGN_TIMESTAMP")
rm -f "$signed"
osslsigncode sign -pkcs12 "$ZELK_SIGN_PFX" -readpass <(printf '%s' "$ZELK_SIGN_PASSWORD") \
    -n "Zelk" -i "https://www.tovirasoftware.com" -h sha256 "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null
mv "$signed" "$file"
