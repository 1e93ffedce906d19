#!/usr/bin/env bash
# The built game shows the main menu's five buttons (black boxes with a red outline inside
# their edges) in a real window; holding M or F7 acts once however long the key is held; and
# a left click on Quit prints its click line and ends the program with status 0.
game=$1
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game"

# left top width height of each button in the 1200 x 800 window
boxes=("460 289 280 50" "460 359 280 50" "460 429 280 50" "460 499 280 50" "500 569 200 50")

# For every box: its top-left and bottom-right outline pixels, the second ring of the
# outline, and a pixel just inside the outline, which is the black fill.
expected_colours() {
    local box
    for box in "${boxes[@]}"; do
        echo -n "FF0000 FF0000 FF0000 000000 "
    done
}
sampled_colours() {
    local box left top width height right bottom format=""
    for box in "${boxes[@]}"; do
        read -r left top width height <<<"$box"
        right=$((left + width - 1))
        bottom=$((top + height - 1))
        format+="%[hex:u.p{$left,$top}] %[hex:u.p{$right,$bottom}] "
        format+="%[hex:u.p{$((left + 1)),$((top + 1))}] %[hex:u.p{$((left + 2)),$((top + 2))}] "
    done
    import -window "$window" "$shot" 2>/dev/null || return 0
    convert "$shot" -format "$format" info:
}

# The first frames may not be on screen yet when the window maps.
buttons_drawn() {
    seen=$(sampled_colours)
    [[ "$seen" == "$(expected_colours)" ]]
}
seen=""
poll_until 5 buttons_drawn || fail "buttons not drawn as expected: $seen"

# A key held this long (well past X's delay before repeating) makes the keyboard repeat its
# key-down many times: the hold is what the test does, not a wait for the game.
hold_key() {
    xdotool keydown "$1"
    sleep 1.5
    xdotool keyup "$1"
}
xdotool windowfocus --sync "$window"
hold_key m
hold_key F7

# The game handles its events in order, so by the time the click has ended it, every key
# event before it has been acted on and standard output is complete.
xdotool mousemove --window "$window" 600 594 click 1
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
[[ $(grep -cxF "Music turned off." "$out") -eq 1 ]] ||
    fail "holding M did not toggle the music exactly once; stdout: $(cat "$out")"
[[ $(grep -c "^current track: " "$out") -eq 1 ]] ||
    fail "holding F7 did not print the track exactly once; stdout: $(cat "$out")"
grep -qxF "Quit clicked at (600, 594), rect: [500, 569, 200, 50]" "$out" ||
    fail "no Quit click line; stdout: $(cat "$out")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
echo "menu window test passed"
