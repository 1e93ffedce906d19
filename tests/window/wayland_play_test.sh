#!/usr/bin/env bash
# On a Wayland desktop (weston, the game on SDL's Wayland driver with no X display): the main
# menu shows its title art; a click on the game's surface gives it the keyboard; F11 fills the
# output and gives the window back; Down and Return start an endless game in which a held
# Right rolls the ball; Escape pauses; and SIGTERM, as a desktop's logout sends, ends the game
# with status 0.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_wayland_game "$game"  # waits for the menu's buttons and title art

click_at 100 600  # the backdrop beside the buttons: a click there chooses nothing
check_full_screen_and_back
check_keyboard_play

xdotool key Escape
wait_for "Escape did not pause the game" button_drawn pause Resume

kill -TERM "$game_pid"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "SIGTERM ended the game with status $game_status"
grep -q "clicked at" "$out" && fail "the focusing click chose a button: $(cat "$out")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
echo "wayland play test passed"
