#!/usr/bin/env bash
# Runs the game in a copy of its assets with one file taken away or damaged: it must stop at
# once with one line on standard error naming that file, and a non-zero status (no crash).
#   missing_asset_test.sh GAME ASSET_DIR ASSET [missing|empty|cut_short|garbage]
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
missing=$3
damage=${4:-missing}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy_game_assets "$asset_dir" "$work"
file="$work/$missing"
[[ -f $file ]] || { echo "FAIL: no $missing in $asset_dir"; exit 1; }
case $damage in
    missing) rm -f "$file" ;;
    empty) : >"$file" ;;
    # The first half: headers intact, the data breaks off.
    cut_short) truncate -s "$(($(stat -c %s "$file") / 2))" "$file" ;;
    # As long as the file was, and nothing any decoder knows.
    garbage) head -c "$(stat -c %s "$file")" /dev/zero | tr '\0' '#' >"$file.new" && mv "$file.new" "$file" ;;
    *) echo "FAIL: unknown damage $damage"; exit 1 ;;
esac

status=0
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$work/out" 2>"$work/err") || status=$?

[[ $status -ne 0 ]] || { echo "FAIL: exit status 0 with $missing $damage"; exit 1; }
[[ $status -ne 124 ]] || { echo "FAIL: the game kept running with $missing $damage"; exit 1; }
[[ $status -lt 128 ]] || { echo "FAIL: the game died of signal $((status - 128))"; cat "$work/err"; exit 1; }
lines=$(wc -l <"$work/err")
[[ $lines -eq 1 ]] || { echo "FAIL: expected one stderr line, got $lines:"; cat "$work/err"; exit 1; }
pattern="^kelvara: .*${missing//./\\.}.*: .+"
grep -qE "$pattern" "$work/err" || { echo "FAIL: stderr does not name $missing and a reason:"; cat "$work/err"; exit 1; }
echo "stopped with: $(cat "$work/err")"
