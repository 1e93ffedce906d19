#!/usr/bin/env bash
# The Windows game heard: the zip's kelvara.exe under Wine, with no audio driver chosen, plays
# through Wine's PulseAudio path into a private PulseAudio server of the test's own, whose null
# sink the test records; the menu music is heard there, and the game says nothing of playing
# without sound.
#   zip_game_sound_test.sh ZIP WINEPREFIX
zip=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
# Made before the sound server moves HOME to its own folder.
use_wine_prefix "$2"

for tool in pactl parec sox pulseaudio; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: pulseaudio, pulseaudio-utils, sox)"
done
unzip -q "$zip" -d "$scratch/unpacked" || fail "cannot unpack $zip"
game=$(find "$scratch/unpacked" -name kelvara.exe)
[[ -n $game ]] || fail "no kelvara.exe in $zip"
write_wine_starter "$scratch/run-game" "$game"

# Whether anything plays a stream into the private server: only the game does.
game_is_a_client() { [[ -n "$(pactl list short sink-inputs 2>/dev/null)" ]]; }

start_xvfb
wine_session_ends
start_sound_server pulseaudio
start_game "$scratch/run-game" -u SDL_AUDIODRIVER
window=$(wait_for_window "$(layout_value caption)")
screen_window=$window
wait_for "the main menu was not drawn" buttons_drawn main
grep -q "playing without sound" "$err" && fail "the game fell back to silence: $(cat "$err")"
wait_for "the game plays no stream into the sound server" game_is_a_client
wait_for "the menu music was not heard (RMS ${rms:-})" sound_heard
echo "menu music through Wine: RMS $rms"
stop_process "$game_pid"
echo "Windows sound test passed"
