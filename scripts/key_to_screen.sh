#!/usr/bin/env bash
# The delay from a key to the screen, in the game's pause menu and in the plain loop on the same
# X server (a private Xvfb): kelvara_key_to_screen sends Down and Up through XTest
# and reads the Resume button's rectangle after every DAMAGE event until it changes.
#
# usage: key_to_screen.sh KEY_TO_SCREEN GAME PLAIN_LOOP [PRESSES]   (run in the folder with the assets)
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname "$0")/../tests/support/test_lib.sh"
timer=$1
game=$2
plain_loop=$3
presses=${4:-120}
export KELVARA_LAYOUT_TOOL=${KELVARA_LAYOUT_TOOL:-./tests/kelvara_layout_positions}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The Resume button of the pause menu in the window at its base size, from the game's layout.
read -r -a resume_button <<<"$(button_box pause Resume)"

# Starts a program, waits for its window and its first line; sets window.
open_window() {
    start_game "$1"
    window=$(wait_for_window "$2")
    screen_window=$window
    wait_for "$1 printed nothing" test -s "$out"
    xdotool windowfocus --sync "$window"
    # SDL takes a newly focused window's keys only after a short while.
    sleep 0.5
}

start_xvfb
open_window "$game" "$(layout_value caption)"
xdotool key Down Return
wait_for "the game did not start an endless game" printed "Endless Mode chosen with the keyboard"
xdotool key Escape
wait_for "the pause menu did not show" box_drawn_at "${resume_button[0]}" "${resume_button[1]}"
"$timer" "pause menu" "$window" "${resume_button[@]}" "$presses"
stop_process "$game_pid"
open_window "$plain_loop" "Kelvara plain loop"
"$timer" "plain loop" "$window" "${resume_button[@]}" "$presses"
stop_process "$game_pid"
