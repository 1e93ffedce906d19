#!/usr/bin/env bash
# The Windows game as a player gets it: the zip unpacked, its kelvara.exe started under Wine on
# a private Xvfb from another folder, with no sound server to reach. It says in one line that
# it plays without sound, finds its assets beside itself, opens its titled window and draws the
# main menu; F7 prints the current track; Down and Return start an endless game with its lines;
# Escape pauses, and Up and Return on the pause menu exit with status 0.
#   zip_game_test.sh ZIP WINEPREFIX
zip=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
use_wine_prefix "$2"

mkdir "$scratch/unpacked" "$scratch/elsewhere"
unzip -q "$zip" -d "$scratch/unpacked" || fail "cannot unpack $zip"
game=$(find "$scratch/unpacked" -name kelvara.exe)
[[ -n $game ]] || fail "no kelvara.exe in $zip"
write_wine_starter "$scratch/run-game" "$game" "$scratch/elsewhere"

start_xvfb
wine_session_ends
# A sound server address that nothing answers at, so none of this machine's is reached.
start_game "$scratch/run-game" -u SDL_AUDIODRIVER PULSE_SERVER="unix:$scratch/no-server"
window=$(wait_for_window "$(layout_value caption)")
screen_window=$window
wait_for "the main menu was not drawn" buttons_drawn main
# Wine's own sound drivers say on standard error what they do not find; the game says one line.
[[ "$(grep '^kelvara: ' "$err")" == "kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)" ]] ||
    fail "not one line saying the game plays without sound; stderr: $(cat "$err")"

xdotool windowfocus --sync "$window"
xdotool key F7
wait_for "F7 did not print the track" printed "current track: None"
xdotool key Down Return
wait_for "Down and Return did not start an endless game" \
    printed "Entering endless mode, starting music."
printed "Endless Mode chosen with the keyboard" || fail "no choice line; stdout: $(cat "$out")"
xdotool key Escape
wait_for "Escape did not pause the game" button_drawn pause Resume
xdotool key Up Return
wait_for "Up and Return on the pause menu did not exit" printed "Exit chosen with the keyboard"
wait_for_game_exit
[[ $game_status -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
echo "Windows zip game test passed"
