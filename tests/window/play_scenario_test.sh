#!/usr/bin/env bash
# A player's evening in a real window: the menu, an endless game started by a click, pause and
# resume with Escape, Restart, Main Menu, the timed notice, a resize to 800 x 600 that lays the
# menu out again, and a window closed in the middle of a game, which ends with status 0.
# Screenshots are read at the places the layouts fix.
game=$1
wm_close=$2
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game"

# Whether white text fills part of the window's middle band.
notice_shown() { text_shown_in 600x120+300+340; }
printed_times() { [[ $(grep -cxF "$1" "$out") -eq $2 ]]; }
press() { xdotool key "$1"; }

wait_for "the main menu was not drawn" box_drawn_at 460 289
xdotool windowfocus --sync "$window"

click 600 314
wait_for "Endless Mode did not start a game" printed "Entering endless mode, starting music."
press Escape
wait_for "Escape did not pause" box_drawn_at 813 200
press Escape
wait_for "Escape did not resume" box_gone_at 813 200

press Escape
wait_for "Escape did not pause again" box_drawn_at 813 200
click 900 295
wait_for "Restart did not print its line" printed "clicked restart somewhere"
wait_for "Restart left the pause menu up" box_gone_at 813 200

press Escape
wait_for "no pause before Main Menu" box_drawn_at 813 200
click 900 370
wait_for "Main Menu did not print its line" printed "Going to menu"
wait_for "Main Menu did not show the menu" box_drawn_at 460 289

click 600 384
wait_for "Timed Mode did not start" printed "Appstate: APPSTATE.TIMED"
wait_for "the timed notice did not show" notice_shown
press Escape
wait_for "no pause in the timed mode" box_drawn_at 813 200
click 900 370
wait_for "no menu after the timed mode" printed_times "Going to menu" 2
wait_for "the menu did not come back" box_drawn_at 460 289

# 800 x 600: buttons centred at x 400 from y 150 + 85 = 235 down.
xdotool windowsize "$window" 800 600
wait_for "the menu was not laid out for 800 x 600" box_drawn_at 260 210
click 400 235
wait_for "no second endless game" printed_times "Entering endless mode, starting music." 2
wait_for "the second endless game drew no frame" box_gone_at 260 210

"$wm_close" "$window"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
echo "play scenario window test passed"
