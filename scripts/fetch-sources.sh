#!/usr/bin/env bash
# Fetches the Debian source packages the Windows build compiles itself (tinyxml2, and zlib for its
# contrib/minizip) into build/thirdparty. The deb-src list is derived from the machine's own apt
# sources and kept under the build folder; the machine's apt configuration is never edited.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dest="$top/build/thirdparty"
apt_dir="$dest/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$dest/src"

have() { compgen -G "$dest/src/$1-*/$2" >/dev/null; }
if have tinyxml2 tinyxml2.cpp && have zlib contrib/minizip/unzip.c; then
    exit 0
fi

list="$apt_dir/sources.list.d/zelk-src.sources"
: >"$list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: turn binary entries into source entries, keep everything else as it is.
    sed -e 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >>"$list"
    echo >>"$list"
done
if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/zelk-src.list" || true
fi

apt_opts=(-o Dir::Etc::SourceList=/dev/null
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache")
mkdir -p "$apt_dir/cache/archives/partial"
apt-get "${apt_opts[@]}" update -qq
cd "$dest/src"
# A mirror may list a newer (security) version whose files it does not carry: try every listed
# version, newest first, until one downloads.
fetch() {
    local pkg=$1 v
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
        apt-get "${apt_opts[@]}" source -qq "$pkg=$v" && return 0
    done
    return 1
}
have tinyxml2 tinyxml2.cpp || fetch tinyxml2
have zlib contrib/minizip/unzip.c || fetch zlib
have tinyxml2 tinyxml2.cpp && have zlib contrib/minizip/unzip.c
