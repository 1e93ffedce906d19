#!/usr/bin/env bash
# Runs the game among its assets with one file taken away or damaged: it must stop at once
# with one line on standard error naming that file, and a non-zero status (no crash). The
# other files are links to the build's own; only the damaged one is new.
#   missing_asset_test.sh GAME ASSET_DIR ASSET [missing|empty|cut_short|garbage]
game=$1
asset_dir=$2
missing=$3
damage=${4:-missing}
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

link_game_assets "$asset_dir" "$scratch"
original="$asset_dir/$missing"
file="$scratch/$missing"
[[ -f $original && -L $file ]] || fail "no $missing in $asset_dir"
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
    *) fail "unknown damage $damage" ;;
esac

status=0
(cd "$scratch" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$out" 2>"$err") || status=$?

[[ $status -ne 0 ]] || fail "exit status 0 with $missing $damage"
[[ $status -ne 124 ]] || fail "the game kept running with $missing $damage"
[[ $status -lt 128 ]] || fail "the game died of signal $((status - 128)): $(cat "$err")"
lines=$(wc -l <"$err")
[[ $lines -eq 1 ]] || fail "expected one stderr line, got $lines:"$'\n'"$(cat "$err")"
pattern="^kelvara: .*${missing//./\\.}.*: .+"
grep -qE "$pattern" "$err" || fail "stderr does not name $missing and a reason:"$'\n'"$(cat "$err")"
echo "stopped with: $(cat "$err")"
