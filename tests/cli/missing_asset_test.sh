#!/usr/bin/env bash
# Runs the game among its assets with one file taken away or damaged: it must stop at once
# with one line on standard error naming that file, and a non-zero status (no crash). The
# other files are links to the build's own; only the damaged one is new.
#   missing_asset_test.sh GAME ASSET_DIR ASSET [missing|empty|cut_short|garbage]
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
missing=$3
damage=${4:-missing}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
link_game_assets "$asset_dir" "$work"
original="$asset_dir/$missing"
file="$work/$missing"
[[ -f $original && -L $file ]] || { echo "FAIL: no $missing in $asset_dir"; exit 1; }
size=$(stat -c %s "$original")
# The link goes first: writing through it would damage the build's own file.
rm -f "$file"
case $damage in
    missing) ;;
    empty) : >"$file" ;;
    # The first half: headers intact, the data breaks off.
    cut_short) head -c "$((size / 2))" "$original" >"$file" ;;
    # As long as the file was, and nothing any decoder knows.
    garbage) head -c "$size" /dev/zero | tr '\0' '#' >"$file" ;;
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
