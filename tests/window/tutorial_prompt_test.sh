#!/usr/bin/env bash
# In a real window: a click on "Tutorial Mode" starts the tutorial with its movement prompt,
# one line of pale yellow text in the middle of the window, and holding D sends it away.
game=$1
wm_close=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

open_game_window "$game"

# The box of the pale yellow (255, 255, 128) pixels as "width height left top", or "none".
prompt_box() {
    shoot || {
        echo "unreadable"
        return 0
    }
    local box
    box=$(convert "$shot" -fill black +opaque "#FFFF80" -format "%@" info: 2>/dev/null)
    if [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ && ${BASH_REMATCH[1]} -gt 0 ]]; then
        echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
    else
        echo "none"
    fi
}

# One line of text, centred on the window's centre.
is_movement_prompt() {
    local width height left top
    read -r width height left top <<<"$1"
    [[ "$1" != "none" && "$1" != "unreadable" ]] || return 1
    ((height < 42 && width > 100)) || return 1
    local centre_x=$((left + width / 2 - ${window_size%x*} / 2))
    local centre_y=$((top + height / 2 - ${window_size#*x} / 2))
    ((centre_x > -20 && centre_x < 20 && centre_y > -20 && centre_y < 20))
}

# The Tutorial Mode button's red outline shows once the menu is on screen.
wait_for "the main menu's Tutorial Mode button did not show" button_drawn main "Tutorial Mode"

click_button main "Tutorial Mode"
prompt_shown() {
    box=$(prompt_box)
    is_movement_prompt "$box"
}
prompt_gone() {
    box=$(prompt_box)
    [[ "$box" != "unreadable" ]] && ! is_movement_prompt "$box"
}
box=none
poll prompt_shown || fail "no movement prompt after the click; pale yellow box: $box"
printed "$(click_line main "Tutorial Mode")" || fail "no click line; stdout: $(cat "$out")"

# Held until the prompt has gone: the game reads the keys held in each frame.
xdotool windowfocus --sync "$window"
xdotool keydown d
poll prompt_gone || true
xdotool keyup d
is_movement_prompt "$box" && fail "the movement prompt stayed while D was held"

"$wm_close" "$window"
wait_for_game_exit
check_clean_exit
echo "tutorial window test passed"
