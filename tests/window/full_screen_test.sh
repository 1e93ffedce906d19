#!/usr/bin/env bash
# In a real window under a window manager (bare Xvfb has none, and then the X window keeps its
# size whatever SDL reports): F11 fills the screen and lays the menu out for it, F11 again gives
# the window back at 1200 x 800, and Alt+Enter does the same.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game" start_window_manager
window_sized=$window_size

wait_for "the main menu was not drawn" button_drawn main "Endless Mode"
for toggle in F11 alt+Return; do
    xdotool windowfocus --sync "$window"
    xdotool key "$toggle"
    window_size=$screen_size
    wait_for "$toggle did not fill the $screen_size screen" size_is "$window_size"
    wait_for "the menu was not laid out for the full screen" button_drawn main "Endless Mode"
    xdotool key "$toggle"
    window_size=$window_sized
    wait_for "$toggle did not give the window back" size_is "$window_size"
    wait_for "the menu was not laid out for the window again" button_drawn main "Endless Mode"
done
grep -q "chosen" "$out" && fail "a full-screen key chose a button: $(cat "$out")"

xdotool key Up Return  # with no focus yet, Up puts it on the last button, Quit
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
echo "full screen window test passed"
