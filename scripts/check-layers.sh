#!/usr/bin/env bash
# Zelk's source folders form one ladder: a file may include headers of its own folder or of folders
# lower down, never of a folder above it. Folders on the same rung stay independent of each other.
# Prints every include that breaks the ladder and exits non-zero when there is one.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Top to bottom; folders named on one line share a rung.
ladder=(
    "startup"
    "launcher"
    "dialogs"
    "update"
    "catalog theme launch"
    "imaging"
    "platform"
    "framework"
)
# Outside the ladder: the hook library is a separate DLL, the resources only carry ids.
free_folders=" hook resources "

declare -A rung
for i in "${!ladder[@]}"; do
    for folder in ${ladder[$i]}; do rung[$folder]=$i; done
done

broken=0
checked=0
while IFS= read -r file; do
    rel=${file#"$top"/src/}
    from=${rel%%/*}
    [[ $free_folders == *" $from "* ]] && continue
    if [ -z "${rung[$from]+set}" ]; then
        echo "src/$rel: folder '$from' is not on the ladder (scripts/check-layers.sh)"
        broken=$((broken + 1))
        continue
    fi
    checked=$((checked + 1))
    while IFS=: read -r line target; do
        to=${target%%/*}
        [ "$to" = "$from" ] && continue
        [[ $free_folders == *" $to "* ]] && continue
        if [ -z "${rung[$to]+set}" ]; then
            echo "src/$rel:$line: includes $target from '$to', which is not on the ladder"
            broken=$((broken + 1))
        elif [ "${rung[$to]}" -le "${rung[$from]}" ]; then
            echo "src/$rel:$line: $from includes $target: '$to' is not below '$from'"
            broken=$((broken + 1))
        fi
    done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/[^"]+"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find "$top/src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.rc' \) | sort)

if [ "$broken" -gt 0 ]; then
    echo "Include ladder: $broken include(s) point up or sideways"
    exit 1
fi
echo "Include ladder: $checked files, every include points down"
