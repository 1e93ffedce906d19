#!/usr/bin/env bash
# A whole endless game in a real window: a click on "Endless Mode" starts it, holding A walks
# the ball off the screen where it catches nothing and shrinks away, the game-over screen
# appears over the last picture of play, and a click on its Exit ends the program with 0.
game=$1
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game"

# Restart, Main Menu and Exit of the game-over screen in the 1200 x 800 window.
boxes=("213 380 175 40" "513 480 175 40" "813 380 175 40")
# Each box's outline corner, its second ring and the black fill just inside.
game_over_shown() {
    local box left top width height format="" expected=""
    for box in "${boxes[@]}"; do
        read -r left top width height <<<"$box"
        format+="%[hex:u.p{$left,$top}] %[hex:u.p{$((left + 1)),$((top + 1))}] "
        format+="%[hex:u.p{$((left + 2)),$((top + 2))}] "
        expected+="FF0000 FF0000 000000 "
    done
    shoot || return 1
    [[ "$(convert "$shot" -format "$format" info:)" == "$expected" ]]
}

# The Endless Mode button's outline: the menu is on screen and takes clicks.
endless_button_drawn() {
    shoot || return 1
    [[ "$(convert "$shot" -format "%[hex:u.p{460,289}] %[hex:u.p{462,291}]" info:)" == "FF0000 000000" ]]
}
poll_until 10 endless_button_drawn || fail "the main menu did not show its Endless Mode button"
xdotool mousemove --window "$window" 600 314 click 1
poll_until 5 printed_to "$out" "Entering endless mode, starting music." ||
    fail "the click did not start the endless game; stdout: $(cat "$out")"
game_over_shown && fail "the game-over screen showed before the game was lost"

xdotool windowfocus --sync "$window"
xdotool keydown a
seen=yes
poll_until 60 game_over_shown || seen=no
xdotool keyup a
[[ "$seen" == yes ]] || fail "no game-over screen within a minute of holding A"

xdotool mousemove --window "$window" 900 400 click 1
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
grep -qxF "Exit clicked at (900, 400), rect: [813, 380, 175, 40]" "$out" ||
    fail "no Exit click line; stdout: $(cat "$out")"
echo "endless game-over window test passed"
