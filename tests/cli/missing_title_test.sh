#!/usr/bin/env bash
# Without images/title.png the game stops while building the main menu: one line on standard
# error naming the file and SDL's reason, and a non-zero status.
set -euo pipefail
game=$1
assets=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/images/menu_bg" "$work/font"
cp "$assets/images/icon.png" "$work/images/"
cp "$assets"/images/menu_bg/frame_*.png "$work/images/menu_bg/"
cp "$assets/font/Pixeltype.ttf" "$work/font/"

status=0
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" >"$work/out" 2>"$work/err") ||
    status=$?
[[ "$status" -ne 0 ]] || { echo "FAIL: the game ran without its title image" >&2; exit 1; }
lines=$(wc -l <"$work/err")
[[ "$lines" -eq 1 ]] || { echo "FAIL: $lines lines on stderr: $(cat "$work/err")" >&2; exit 1; }
grep -qE '^kelvara: .*"images/title\.png": .+' "$work/err" ||
    { echo "FAIL: stderr does not name the file and a reason: $(cat "$work/err")" >&2; exit 1; }
echo "missing title test passed: $(cat "$work/err")"
