#!/usr/bin/env bash
# The built game opens a 1200 x 800 window with its caption, and a window manager's close
# request ends it with status 0.
game=$1
wm_close=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

# The window may map a moment before it takes its size.
wait_for "the window did not take its size" size_is "$window_size"
# Closed once the game runs its frames: the first one starts the menu music.
wait_for "no first frame" printed "Playing menu music"
"$wm_close" "$window"
wait_for_game_exit
check_clean_exit
echo "window test passed"
