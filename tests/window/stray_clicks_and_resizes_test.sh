#!/usr/bin/env bash
# An endless game in a real window survives what a player does to the window: clicks where the
# undrawn pause buttons would be leave it running, a drag of the right edge in twenty steps from
# 1200 to 900 wide and back leaves the ball on the ground at about its size, and a resize while
# paused keeps the heads-up display visible under the pause menu.
game=$1
wm_close=$2
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game"

# Whether white text covers part of the display's corner (time, size, level, thresholds).
display_shown() { text_shown_in 280x150+0+0; }
# The widest white run in the rows just above the ground line (700 at 800 high) around the
# middle of the window, where the ball stands while no key moves it: its width.
ball_width() {
    shoot || return 1
    convert "$shot" -crop 60x30+570+670 -colorspace gray -threshold 90% -depth 8 gray:- |
        od -An -tu1 -v -w60 |
        awk '{ run = 0; for (i = 1; i <= NF; i++) { run = $i > 0 ? run + 1 : 0; if (run > best) best = run } }
             END { print best + 0 }'
}
running() { kill -0 "$game_pid" 2>/dev/null; }

wait_for "the main menu was not drawn" box_drawn_at 460 289
xdotool windowfocus --sync "$window"
click 600 314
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
box_drawn_at 213 380 && fail "the drag ended the game"
after=$(ball_width)
# The frames of the drag shrink it by a pixel or two; a snowflake caught may add some.
((after >= before - 3 && after <= before + 12)) ||
    fail "the ball was $before pixels wide on the ground before the drag, $after after it"

# Resume, Restart, Main Menu and Exit of the pause menu, which is not drawn during play.
lines_before=$(lines_not_from_f7)
for y in 220 295 370 510; do
    click 900 "$y"
    wait_until_handled "after a click at (900, $y)"
done
running || fail "a click during play ended the program; stdout: $(cat "$out")"
[[ $(lines_not_from_f7) -eq $lines_before ]] || fail "a click during play printed: $(cat "$out")"
box_drawn_at 813 200 && fail "the pause menu showed after the clicks"

xdotool key Escape
wait_for "Escape did not pause" box_drawn_at 813 200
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
wait_for "no pause menu back at 1200 x 800" box_drawn_at 813 200
wait_for "the display vanished after 50 x 50 and back" display_shown

"$wm_close" "$window"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
echo "stray clicks and resizes window test passed"
