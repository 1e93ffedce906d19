#!/usr/bin/env bash
# A whole endless game in a real window: a click on "Endless Mode" starts it, holding A walks
# the ball off the screen where it catches nothing and shrinks away, the game-over screen
# appears over the last picture of play, and a click on its Exit ends the program with 0.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

# The Endless Mode button's outline: the menu is on screen and takes clicks.
wait_for "the main menu did not show its Endless Mode button" button_drawn main "Endless Mode"
click_button main "Endless Mode"
wait_for "the click did not start the endless game" printed "Entering endless mode, starting music."
buttons_drawn game_over && fail "the game-over screen showed before the game was lost"

xdotool windowfocus --sync "$window"
xdotool keydown a
when_finished xdotool keyup a
# The ball takes up to a minute to shrink away.
wait_seconds=60 wait_for "no game-over screen within a minute of holding A" buttons_drawn game_over
xdotool keyup a

click_button game_over Exit
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
printed "$(click_line game_over Exit)" || fail "no Exit click line; stdout: $(cat "$out")"
echo "endless game-over window test passed"
