#!/usr/bin/env bash
# A player's evening in a real window: the menu, an endless game started by a click, pause and
# resume with Escape, Restart, Main Menu, the timed notice, a resize to 800 x 600 that lays the
# menu out again, and a window closed in the middle of a game, which ends with status 0.
# Screenshots are read at the places the layouts fix.
game=$1
wm_close=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

# Whether white text fills part of the window's middle band.
notice_shown() { text_shown_in 600x120+300+340; }
press() { xdotool key "$1"; }

wait_for "the main menu was not drawn" button_drawn main "Endless Mode"
xdotool windowfocus --sync "$window"

click_button main "Endless Mode"
wait_for "Endless Mode did not start a game" printed "Entering endless mode, starting music."
press Escape
wait_for "Escape did not pause" button_drawn pause Resume
press Escape
wait_for "Escape did not resume" button_gone pause Resume

press Escape
wait_for "Escape did not pause again" button_drawn pause Resume
click_button pause Restart
wait_for "Restart did not print its line" printed "clicked restart somewhere"
wait_for "Restart left the pause menu up" button_gone pause Resume

press Escape
wait_for "no pause before Main Menu" button_drawn pause Resume
click_button pause "Main Menu"
wait_for "Main Menu did not print its line" printed "Going to menu"
wait_for "Main Menu did not show the menu" button_drawn main "Endless Mode"

click_button main "Timed Mode"
wait_for "Timed Mode did not start" printed "Appstate: APPSTATE.TIMED"
wait_for "the timed notice did not show" notice_shown
press Escape
wait_for "no pause in the timed mode" button_drawn pause Resume
click_button pause "Main Menu"
wait_for "no menu after the timed mode" printed_times "Going to menu" 2
wait_for "the menu did not come back" button_drawn main "Endless Mode"

xdotool windowsize "$window" 800 600
window_size=800x600
wait_for "the menu was not laid out for 800 x 600" button_drawn main "Endless Mode"
click_button main "Endless Mode"
wait_for "no second endless game" printed_times "Entering endless mode, starting music." 2
wait_for "the second endless game drew no frame" button_gone main "Endless Mode"

"$wm_close" "$window"
wait_for_game_exit
check_clean_exit
echo "play scenario window test passed"
