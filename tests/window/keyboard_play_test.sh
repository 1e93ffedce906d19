#!/usr/bin/env bash
# In a real window, without the mouse: Down and Return on the main menu start an endless game,
# a held Right rolls the ball to the right, and turning to another window pauses the game,
# which stays paused when the player comes back until Escape resumes it.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

wait_for "the main menu was not drawn" button_drawn main "Endless Mode"
xdotool windowfocus --sync "$window"
check_keyboard_play
grep -q "clicked at" "$out" && fail "a key choice printed a click line: $(cat "$out")"

# Another window takes the keyboard focus: the game pauses and stays paused.
xev -name "another window" >/dev/null 2>&1 &
started $!
other=$(wait_for_window "another window")
xdotool windowfocus --sync "$other"
wait_for "leaving the window did not pause the game" button_drawn pause Resume
xdotool windowfocus --sync "$window"
wait_until_handled "after coming back to the window"
button_drawn pause Resume || fail "coming back resumed the game"
xdotool key Escape
wait_for "Escape did not resume" button_gone pause Resume

xdotool key Escape
wait_for "Escape did not pause again" button_drawn pause Resume
xdotool key Up Return  # with no focus yet, Up puts it on the last button, Exit
wait_for "Up and Return on the pause menu did not exit" printed "Exit chosen with the keyboard"
wait_for_game_exit
check_clean_exit
echo "keyboard play window test passed"
