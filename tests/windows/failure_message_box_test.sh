#!/usr/bin/env bash
# A Windows game that cannot start, its title picture missing from the unpacked zip: its one
# line goes to standard error and into a message box titled Kelvara, since a windowed program's
# standard error is seen by nobody; Return closes the box and the game ends with status 1.
#   failure_message_box_test.sh ZIP WINEPREFIX
zip=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
use_wine_prefix "$2"

unzip -q "$zip" -d "$scratch/unpacked" || fail "cannot unpack $zip"
game=$(find "$scratch/unpacked" -name kelvara.exe)
[[ -n $game ]] || fail "no kelvara.exe in $zip"
rm "$(dirname "$game")/images/title.png"
write_wine_starter "$scratch/run-game" "$game"

start_xvfb
wine_session_ends
start_game "$scratch/run-game" SDL_AUDIODRIVER=dummy
readonly line='kelvara: Cannot load image "images/title.png": Couldn'"'"'t open images/title.png'
wait_for "no line naming the missing picture" printed "$line" "$err"
box=$(wait_for_window Kelvara)
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_game_exit
((game_status == 1)) || fail "exit status $game_status after the message box; stderr: $(cat "$err")"
[[ "$(grep -c '^kelvara: ' "$err")" -eq 1 ]] || fail "not one line on standard error: $(cat "$err")"
echo "Windows failure message box test passed"
