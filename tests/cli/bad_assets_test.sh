#!/usr/bin/env bash
# Every file of the game's asset folders in turn, missing, empty, cut short and replaced by
# garbage: each must stop the game at start-up with one line naming the file. The files come
# from the folders the build generated, so a new asset is covered without a word here.
#   bad_assets_test.sh GAME ASSET_DIR [FILE THE GAME NEVER READS]...
set -euo pipefail
game=$1
asset_dir=$2
shift 2
declare -A never_read=()
for file in "$@"; do
    never_read[$file]=1
done
one_case="$(dirname "$0")/missing_asset_test.sh"

mapfile -t assets < <(cd "$asset_dir" && find images font sounds -type f | sort)
[[ ${#assets[@]} -gt 0 ]] || { echo "FAIL: no assets in $asset_dir"; exit 1; }

failures=0
cases=0
for asset in "${assets[@]}"; do
    if [[ -n ${never_read[$asset]:-} ]]; then
        echo "skip $asset: the game never reads it"
        continue
    fi
    for damage in missing empty cut_short garbage; do
        cases=$((cases + 1))
        if result=$(bash "$one_case" "$game" "$asset_dir" "$asset" "$damage" 2>&1); then
            echo "ok   $asset $damage: ${result#stopped with: }"
        else
            echo "FAIL $asset $damage: $result"
            failures=$((failures + 1))
        fi
    done
done
echo "$((cases - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
