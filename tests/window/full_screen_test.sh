#!/usr/bin/env bash
# In a real window under a window manager (bare Xvfb has none, and then the X window keeps its
# size whatever SDL reports): F11 fills the screen and lays the menu out for it, F11 again gives
# the window back at 1200 x 800, and Alt+Enter does the same.
game=$1
source "$(dirname "$0")/xvfb_lib.sh"

out=$(mktemp)
err=$(mktemp)
shot=$(mktemp --suffix=.png)
trap 'rm -f "$out" "$err" "$shot"; stop_started' EXIT
start_xvfb
openbox >/dev/null 2>&1 &
started_pids+=($!)
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
start_game "$game" "$out" "$err"
window=$(wait_for_window "Kelvara - vAlpha 1.3.1a")

size_is() {
    [[ "$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')" == "$1" ]]
}
box_drawn_at() {
    local left=$1 top=$2 format
    format="%[hex:u.p{$left,$top}] %[hex:u.p{$((left + 2)),$((top + 2))}]"
    import -window "$window" "$shot" 2>/dev/null || return 1
    [[ "$(convert "$shot" -format "$format" info:)" == "FF0000 000000" ]]
}
wait_for() {
    local what=$1
    shift
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what; window: $(xdotool getwindowgeometry "$window"); stdout: $(cat "$out")"
}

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

xdotool key Up Up Return  # the first key shows the focus on Endless Mode; Up wraps to Quit
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
echo "full screen window test passed"
