#!/usr/bin/env bash
# Runs the game in a copy of its assets with one file taken away: it must stop at once with
# one line on standard error naming that file, and a non-zero status (no crash).
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
missing=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy_game_assets "$asset_dir" "$work"
rm -f "$work/$missing"

status=0
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$game" >"$work/out" 2>"$work/err") || status=$?

[[ $status -ne 0 ]] || { echo "FAIL: exit status 0 without $missing"; exit 1; }
[[ $status -ne 124 ]] || { echo "FAIL: the game kept running without $missing"; exit 1; }
[[ $status -lt 128 ]] || { echo "FAIL: the game died of signal $((status - 128))"; exit 1; }
lines=$(wc -l <"$work/err")
[[ $lines -eq 1 ]] || { echo "FAIL: expected one stderr line, got $lines:"; cat "$work/err"; exit 1; }
pattern="^kelvara: .*${missing//./\\.}.*: .+"
grep -qE "$pattern" "$work/err" || { echo "FAIL: stderr does not name $missing and a reason:"; cat "$work/err"; exit 1; }
echo "stopped with: $(cat "$work/err")"
