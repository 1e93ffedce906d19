#!/usr/bin/env bash
# The launcher with a sound server that is stopped (SIGSTOP), not gone: a PulseAudio server of
# the test's own, frozen before the game starts. Its socket still takes connections, so the
# audio probe waits for an answer that does not come. The player must be told that the launcher
# waits, and the game must start in the end:
# - the server left frozen: the waiting line, then the silent start's line, and the game plays
#   on SDL's dummy driver;
# - the server thawed once the waiting line is out: the game plays through it, with no line
#   about silence.
# The game runs on SDL's dummy video driver; only its sound matters here.
#   frozen_server_test.sh LAUNCHER
launcher=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

for tool in pulseaudio pactl dbus-daemon; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh --test)"
done

waiting_line=$launcher_waiting_line
readonly silent_line="kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)"

unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=dummy

# A stopped process takes no signal but SIGKILL and SIGCONT: the server is woken before the
# cleanups end it, so its ending can be awaited.
freeze_server() { kill -STOP "${sound_server_pids[@]}"; }
thaw_server() { kill -CONT "${sound_server_pids[@]}" 2>/dev/null || true; }

# Starts a server and freezes it, then the launcher; sets game_pid (the launcher becomes the
# game). Each case has a server of its own: a stopped server's socket queues every connection
# tried, and a full queue would refuse the next at once instead of keeping it waiting.
start_with_frozen_server() {
    start_sound_server pulseaudio
    freeze_server
    when_finished kill -CONT "${sound_server_pids[@]}"
    start_game "$launcher"
}

told_it_waits() { printed "$waiting_line" "$err"; }
menu_music_plays() { printed "Playing menu music"; }
# Whether the game plays a stream into the private server.
game_is_a_client() {
    pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$game_pid\""
}
end_game() {
    kill -TERM "$game_pid"
    wait_for_game_exit
}

# Left frozen: told at once that it waits, then the silent start.
start_with_frozen_server
wait_for "the launcher did not say it waits for the audio device" told_it_waits
wait_for "the game did not start" menu_music_plays
[[ "$(cat "$err")" == "$waiting_line"$'\n'"$silent_line" ]] ||
    fail "standard error, left frozen, was:"$'\n'"$(cat "$err")"
end_game
thaw_server
stop_sound_server
echo "ok (left frozen): $(paste -sd '|' "$err")"

# Thawed once the player was told: the device answers and the game is heard through the server.
start_with_frozen_server
wait_for "the launcher did not say it waits for the audio device" told_it_waits
thaw_server
wait_for "the game did not start after the thaw" menu_music_plays
wait_for "the game plays no stream into the thawed server" game_is_a_client
[[ "$(cat "$err")" == "$waiting_line" ]] || fail "standard error, thawed, was:"$'\n'"$(cat "$err")"
end_game
echo "ok (thawed): $(cat "$err")"
