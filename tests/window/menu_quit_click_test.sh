#!/usr/bin/env bash
# The built game shows the main menu's five buttons (black boxes with a red outline inside
# their edges) in a real window; holding M or F7 acts once however long the key is held; and
# a left click on Quit prints its click line and ends the program with status 0.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"
# The first frames may not be on screen yet when the window maps.
wait_for "the main menu's buttons were not drawn as expected" buttons_drawn main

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
click_button main Quit
wait_for_game_exit
check_clean_exit
printed_times "Music turned off." 1 ||
    fail "holding M did not toggle the music exactly once; stdout: $(cat "$out")"
[[ $(track_lines) -eq 1 ]] ||
    fail "holding F7 did not print the track exactly once; stdout: $(cat "$out")"
printed "$(click_line main Quit)" || fail "no Quit click line; stdout: $(cat "$out")"
echo "menu window test passed"
