#!/usr/bin/env bash
# In a real window, without the mouse: Down and Return on the main menu start an endless game,
# a held Right rolls the ball to the right, and turning to another window pauses the game,
# which stays paused when the player comes back until Escape resumes it.
game=$1
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game"

# The box of white in the ten rows above the ground line (y 690 to 699), where the ball sits:
# "width height left top", or "none".
ball_box() {
    shoot || return 1
    convert "$shot" -crop 1200x10+0+690 +repage -fill black +opaque white -format "%@" info: \
        2>/dev/null | sed -n 's/^\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\)$/\1 \2 \3 \4/p'
}
ball_left_of() {
    local width height left top
    read -r width height left top <<<"$(ball_box)"
    [[ -n "$width" && "$width" -gt 0 ]] && ((left + width <= $1))
}
ball_right_of() {
    local width height left top
    read -r width height left top <<<"$(ball_box)"
    [[ -n "$width" && "$width" -gt 0 ]] && ((left >= $1))
}

wait_for "the main menu was not drawn" box_drawn_at 460 289
xdotool windowfocus --sync "$window"
xdotool key Down
xdotool key Return
wait_for "Down and Return did not start an endless game" \
    printed "Entering endless mode, starting music."
printed "Endless Mode chosen with the keyboard" || fail "no choice line; stdout: $(cat "$out")"
grep -q "clicked at" "$out" && fail "a key choice printed a click line: $(cat "$out")"

wait_for "the ball did not show near the middle" ball_left_of 640
xdotool keydown Right
wait_for "the ball did not roll right while Right was held" ball_right_of 700
xdotool keyup Right

# Another window takes the keyboard focus: the game pauses and stays paused.
xev -name "another window" >/dev/null 2>&1 &
started_pids+=($!)
other=$(wait_for_window "another window")
xdotool windowfocus --sync "$other"
wait_for "leaving the window did not pause the game" box_drawn_at 813 200
xdotool windowfocus --sync "$window"
wait_until_handled "after coming back to the window"
box_drawn_at 813 200 || fail "coming back resumed the game"
xdotool key Escape
wait_for "Escape did not resume" box_gone_at 813 200

xdotool key Escape
wait_for "Escape did not pause again" box_drawn_at 813 200
xdotool key Up Return  # with no focus yet, Up puts it on the last button, Exit
wait_for "Up and Return on the pause menu did not exit" printed "Exit chosen with the keyboard"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
[[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
echo "keyboard play window test passed"
