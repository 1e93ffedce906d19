#!/usr/bin/env bash
# The delay from a key to the screen, in the game's pause menu and in the plain loop on the same
# X server (a private Xvfb): kelvara_key_to_screen sends Down and Up through XTest
# and reads the Resume button's rectangle after every DAMAGE event until it changes.
#
# usage: key_to_screen.sh KEY_TO_SCREEN GAME PLAIN_LOOP [PRESSES]   (run in the folder with the assets)
source "$(dirname "$0")/../tests/window/xvfb_lib.sh"
timer=$1
game=$2
plain_loop=$3
presses=${4:-120}
# The Resume button of the pause menu in the window at its base size, 1200 x 800.
resume_button=(813 200 175 40)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
out=$(mktemp)
err=$(mktemp)
shot=$(mktemp --suffix=.png)
trap 'rm -f "$out" "$err" "$shot"; stop_started' EXIT

# Starts a program, waits for its window and its first line; sets window.
open_window() {
    start_game "$1" "$out" "$err"
    window=$(wait_for_window "$2")
    poll_until 20 test -s "$out" || fail "$1 printed nothing: $(cat "$err")"
    xdotool windowfocus --sync "$window"
    # SDL takes a newly focused window's keys only after a short while.
    sleep 0.5
}

close_window() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    forget_pid "$game_pid"
}

start_xvfb
version=$(sed -n 's/.*version_text = "\(.*\)";/\1/p' generated/kelvara_version.hpp)
open_window "$game" "Kelvara - v$version"
xdotool key Down Return
poll_until 10 printed_to "$out" "Endless Mode chosen with the keyboard" ||
    fail "the game did not start an endless game: $(cat "$out")"
xdotool key Escape
poll_until 10 box_drawn_at "${resume_button[0]}" "${resume_button[1]}" ||
    fail "the pause menu did not show"
"$timer" "pause menu" "$window" "${resume_button[@]}" "$presses"
close_window
: >"$out"
open_window "$plain_loop" "Kelvara plain loop"
"$timer" "plain loop" "$window" "${resume_button[@]}" "$presses"
close_window
