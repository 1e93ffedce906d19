#!/usr/bin/env bash
# In a real window under a window manager (bare Xvfb has none, and then the X window keeps its
# size whatever SDL reports): F11 fills the screen and lays the menu out for it, F11 again gives
# the window back at 1200 x 800, and Alt+Enter does the same.
game=$1
source "$(dirname "$0")/xvfb_lib.sh"

open_game_window "$game" start_window_manager

wait_for "the main menu was not drawn" box_drawn_at 460 289
for toggle in F11 alt+Return; do
    xdotool windowfocus --sync "$window"
    xdotool key "$toggle"
    wait_for "$toggle did not fill the 1600 x 1000 screen" size_is 1600x1000
    # Endless Mode laid out for 1600 x 1000: 280 x 50, centred at (800, 250 + 142).
    wait_for "the menu was not laid out for the full screen" box_drawn_at 660 367
    xdotool key "$toggle"
    wait_for "$toggle did not give the window back" size_is 1200x800
    wait_for "the menu was not laid out for the window again" box_drawn_at 460 289
done
grep -q "chosen" "$out" && fail "a full-screen key chose a button: $(cat "$out")"

xdotool key Up Return  # with no focus yet, Up puts it on the last button, Quit
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
echo "full screen window test passed"
