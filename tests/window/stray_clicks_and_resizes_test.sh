#!/usr/bin/env bash
# An endless game in a real window survives what a player does to the window: clicks where the
# undrawn pause buttons would be leave it running, a drag of the right edge in twenty steps from
# 1200 to 900 wide and back leaves the ball on the ground at about its size, and a resize while
# paused keeps the heads-up display visible under the pause menu.
game=$1
wm_close=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

# Whether white text covers part of the display's corner (time, size, level, thresholds).
display_shown() { text_shown_in 280x150+0+0; }
running() { kill -0 "$game_pid" 2>/dev/null; }

wait_for "the main menu was not drawn" button_drawn main "Endless Mode"
xdotool windowfocus --sync "$window"
click_button main "Endless Mode"
wait_for "Endless Mode did not start a game" printed "Entering endless mode, starting music."

# A drag of the right edge: twenty steps to 900 wide, twenty back.
before=0
ball_on_ground() {
    before=$(ball_width)
    ((before >= 6))
}
wait_for "the ball did not show on the ground at the start" ball_on_ground
# One xdotool for all the steps: starting one per step would make the drag last seconds, in
# which the ball shrinks as it always does. The pause between steps paces the drag as a hand
# would; nothing waits on it.
steps=()
for step in $(seq 1 20) $(seq 19 -1 0); do
    steps+=(windowsize "$window" $((1200 - 15 * step)) 800 sleep 0.03)
done
xdotool "${steps[@]}"
wait_until_handled "after the drag"
running || fail "the drag ended the program"
buttons_drawn game_over && fail "the drag ended the game"
after=$(ball_width)
# The frames of the drag shrink it by a pixel or two; a snowflake caught may add some.
((after >= before - 3 && after <= before + 12)) ||
    fail "the ball was $before pixels wide on the ground before the drag, $after after it"

# Every button of the pause menu, which is not drawn during play.
lines_before=$(lines_not_from_f7)
while read -r label; do
    click_button pause "$label"
    wait_until_handled "after a click on the undrawn $label"
done < <(button_labels pause)
running || fail "a click during play ended the program; stdout: $(cat "$out")"
[[ $(lines_not_from_f7) -eq $lines_before ]] || fail "a click during play printed: $(cat "$out")"
button_drawn pause Resume && fail "the pause menu showed after the clicks"

xdotool key Escape
wait_for "Escape did not pause" button_drawn pause Resume
wait_for "no display under the pause menu" display_shown
xdotool windowsize "$window" 900 600
wait_for "the window did not become 900 x 600" size_is 900x600
wait_until_handled "at 900 x 600"
wait_for "the display vanished at 900 x 600" display_shown
xdotool windowsize "$window" 50 50
wait_for "the window did not become 50 x 50" size_is 50x50
wait_until_handled "at 50 x 50"
xdotool windowsize "$window" 1200 800
wait_for "the window did not become 1200 x 800 again" size_is 1200x800
wait_for "no pause menu back at 1200 x 800" button_drawn pause Resume
wait_for "the display vanished after 50 x 50 and back" display_shown

"$wm_close" "$window"
wait_for_game_exit
check_clean_exit
echo "stray clicks and resizes window test passed"
