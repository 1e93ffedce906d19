#!/usr/bin/env bash
# The built game opens a 1200 x 800 window with its caption, and a window manager's close
# request ends it with status 0.
game=$1
wm_close=$2
source "$(dirname "$0")/xvfb_lib.sh"

out=$(mktemp)
err=$(mktemp)
start_xvfb
start_game "$game" "$out" "$err"
window=$(wait_for_window "Kelvara - vAlpha 1.3.1a")

# The window may map a moment before it takes its size.
full_size() {
    geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null || true)
    grep -q "Geometry: 1200x800" <<<"$geometry"
}
geometry=""
poll_until 5 full_size || fail "unexpected geometry: $geometry"

# Closed once the game runs its frames: the first one starts the menu music.
poll_until 10 printed_to "$out" "Playing menu music" || fail "no first frame; stdout: $(cat "$out")"
"$wm_close" "$window"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
rm -f "$out" "$err"
echo "window test passed"
