#!/usr/bin/env bash
# The game on SDL's pipewire driver, playing into a PipeWire server of the test's own (with its
# session manager and a null sink), when the server goes away. That driver reports nothing: the
# stream is simply no longer driven. The game must still say once that it lost the device, as
# on every other driver, play on (the mixer pulled again, by SDL's own audio thread on the dummy
# driver) and close cleanly. The game runs on SDL's dummy video driver.
#   pipewire_loss_test.sh GAME ASSET_DIR
game=$1
asset_dir=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

for tool in pipewire wireplumber pipewire-pulse pactl dbus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test)"
done
unset DISPLAY WAYLAND_DISPLAY

menu_music_plays() { printed "Playing menu music"; }
# Whether the game plays a stream into the private server, which has no other client.
game_is_a_client() { [[ -n "$(pactl list short sink-inputs 2>/dev/null)" ]]; }
# Whether one of the game's threads is SDL's own audio thread, which pulls the mixer on every
# driver but pipewire: it is named after the device's id, from 1. The pipewire driver's own
# loop takes the same name with its device's handle, 0 for the default device.
pulled_by_sdl() { grep -qs '^SDLAudioP[1-9]' /proc/"$game_pid"/task/*/comm; }
told_the_loss() {
    printed "kelvara: Lost the audio device (driver pipewire); playing on without sound" "$err"
}

start_sound_server pipewire
cd "$asset_dir"
start_game "$game" SDL_AUDIODRIVER=pipewire SDL_VIDEODRIVER=dummy
wait_for "the game did not start" menu_music_plays
wait_for "the game plays no stream into PipeWire" game_is_a_client
! pulled_by_sdl || fail "SDL's own audio thread runs on the pipewire driver already"

# PipeWire itself goes, as in a crash; its session manager and front follow or linger.
pipewire_pid=${sound_server_pids[0]}
kill "$pipewire_pid"
wait_for_end_of "$pipewire_pid"
wait_for "the game did not say it lost its sound" told_the_loss
wait_for "nothing pulls the mixer since the server went" pulled_by_sdl
! process_gone "$game_pid" || fail "the game ended when its server went; stderr: $(cat "$err")"

kill -TERM "$game_pid"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
(($(wc -l <"$err") == 1)) || fail "standard error holds more than the one line: $(cat "$err")"
echo "pipewire loss test passed: $(cat "$err")"
