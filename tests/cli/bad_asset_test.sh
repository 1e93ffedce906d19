#!/usr/bin/env bash
# One asset file missing, empty, cut short and replaced by garbage: each must stop the game at
# start-up with one line naming the file. The build runs this once for every file the game
# reads, each as a test of its own, so a failure names the file.
#   bad_asset_test.sh GAME ASSET_DIR ASSET
set -euo pipefail
game=$1
asset_dir=$2
asset=$3
one_case="$(dirname "$0")/missing_asset_test.sh"

failures=0
for damage in missing empty cut_short garbage; do
    if result=$(bash "$one_case" "$game" "$asset_dir" "$asset" "$damage" 2>&1); then
        echo "ok   $asset $damage: ${result#stopped with: }"
    else
        echo "FAIL $asset $damage: $result"
        failures=$((failures + 1))
    fi
done
echo "$((4 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
