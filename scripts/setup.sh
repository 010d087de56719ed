#!/usr/bin/env bash
# Installs what Zelk's build and tests need on Debian 12 (as root), idempotently, and fetches the
# Debian source packages the Windows build compiles.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
packages=(g++ g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 xvfb googletest libtinyxml2-dev
          zlib1g-dev libminizip-dev cmake ninja-build dpkg-dev pkg-config clang libclang-rt-14-dev
          openbox x11-utils nsis osslsigncode openssl unzip locales
          fonts-liberation fonts-droid-fallback fonts-wqy-microhei fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# The Unicode tests also run under system locales whose legacy code pages differ (Cyrillic, Greek,
# Japanese): Wine takes its code pages from the locale it starts in, which must exist on the machine.
for locale in ru_RU el_GR ja_JP; do
    locale -a 2>/dev/null | grep -qx "$locale.utf8" || localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
done
"$here/fetch-sources.sh"
