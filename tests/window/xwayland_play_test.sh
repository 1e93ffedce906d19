#!/usr/bin/env bash
# On a Wayland desktop's XWayland (weston, the game on SDL's X11 driver): the main menu shows
# and has the keyboard; F11 fills the output and gives the window back; Down
# and Return start an endless game in which a held Right rolls the ball; another X window that
# takes the focus pauses the game, which stays paused when the player comes back until Escape
# resumes it; and the pause menu's Exit, chosen with the keyboard, ends it with status 0.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

# The keyboard comes with the window: weston gives a newly mapped window the focus. Clicks are
# left out here: on this nested weston the X pointer's moves do not reach XWayland's windows
# (weston keeps its pointer in the output's corner), so a click there lands on the desktop.
open_xwayland_game "$game"  # waits for the menu's buttons and title art

check_full_screen_and_back
check_keyboard_play

has_focus() {
    [[ "$(DISPLAY=$xwayland_display xdotool getwindowfocus getwindowname 2>/dev/null)" == "$1" ]]
}
# A newly mapped window takes the focus. The pause is read once that window is gone again,
# wherever it covered the game, and weston has given the focus back to the game.
DISPLAY=$xwayland_display xmessage -name "another window" "another window" >/dev/null 2>&1 &
other=$!
started "$other"
wait_for "another window did not take the focus" has_focus "another window"
stop_process "$other"
wait_for "the focus did not come back to the game" has_focus "$(layout_value caption)"
wait_for "another window taking the focus did not pause the game" button_drawn pause Resume
# Had coming back resumed the game, this Escape would pause it again.
xdotool key Escape
wait_for "the game did not stay paused until Escape" button_gone pause Resume

xdotool key Escape
wait_for "Escape did not pause again" button_drawn pause Resume
# Down shows the focus on Resume, Up wraps round to Exit. Not Up twice: weston stamps the keys
# it passes on with the moment it reads them, so on a busy machine the release of one key and
# its next press can come within a millisecond or two, which SDL's X11 driver takes for a key
# repeat.
xdotool key Down Up Return
wait_for "Down, Up and Return on the pause menu did not exit" printed "Exit chosen with the keyboard"
wait_for_game_exit
check_clean_exit
echo "xwayland play test passed"
