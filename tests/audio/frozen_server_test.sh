#!/usr/bin/env bash
# The launcher with a sound server that is stopped (SIGSTOP), not gone: a PulseAudio daemon of
# the test's own, frozen before the game starts. Its socket still takes connections, so the
# audio probe waits for an answer that does not come. The player must be told that the launcher
# waits, and the game must start in the end:
# - the server left frozen: the waiting line, then the silent start's line, and the game plays
#   on SDL's dummy driver;
# - the server thawed once the waiting line is out: the game plays through it, with no line
#   about silence.
# The game runs on SDL's dummy video driver; only its sound matters here.
launcher=$1
# shellcheck source-path=SCRIPTDIR source=../window/xvfb_lib.sh
source "$(dirname "$0")/../window/xvfb_lib.sh"

for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: pulseaudio, pulseaudio-utils)"
done

pulse=$(mktemp -d)
out=$pulse/out.txt
err=$pulse/err.txt
# A stopped process takes no signal but SIGKILL and SIGCONT: the server is woken first, so the
# ending of every started process can be awaited.
trap 'thaw_server; stop_started; rm -rf "$pulse"' EXIT

readonly waiting_line="kelvara: the audio device does not answer yet; waiting up to 10 s for it before starting without sound"
readonly silent_line="kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)"

# Everything started from here on reaches only the private server: its socket is named
# outright, the client never spawns a server of its own, and the session bus is one that does
# not exist.
isolate_sound() {
    mkdir -m 700 "$pulse/runtime" "$pulse/home"
    printf 'autospawn = no\n' >"$pulse/client.conf"
    export HOME="$pulse/home" XDG_RUNTIME_DIR="$pulse/runtime" XDG_CONFIG_HOME="$pulse/home/config"
    export PULSE_CLIENTCONFIG="$pulse/client.conf" PULSE_SERVER="unix:$pulse/runtime/pulse/native"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse/no-bus"
    unset PULSE_SINK PULSE_SOURCE PULSE_COOKIE SDL_AUDIODRIVER DISPLAY WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=dummy
}

pulse_answers() { pactl info >/dev/null 2>&1; }

# A daemon in user mode with one null sink and nothing else: no device of the machine's.
start_sound_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$pulse/server.log" \
        --load="module-null-sink sink_name=out" --load=module-native-protocol-unix \
        >/dev/null 2>&1 &
    pulse_pid=$!
    started_pids+=("$pulse_pid")
    poll_until 20 pulse_answers || fail "the sound server did not start: $(cat "$pulse/server.log")"
}

thaw_server() {
    if [[ -n "${pulse_pid:-}" ]]; then
        kill -CONT "$pulse_pid" 2>/dev/null || true
    fi
}

end_sound_server() {
    thaw_server
    kill "$pulse_pid"
    wait "$pulse_pid" 2>/dev/null || true
    forget_pid "$pulse_pid"
    pulse_pid=""
}

# Starts a server and freezes it, then the launcher; sets game_pid (the launcher becomes the
# game). Each case has a server of its own: a stopped server's socket queues every connection
# tried, and a full queue would refuse the next at once instead of keeping it waiting.
start_with_frozen_server() {
    start_sound_server
    kill -STOP "$pulse_pid"
    : >"$out"
    : >"$err"
    start_game "$launcher" "$out" "$err"
}

menu_music_plays() { printed_to "$out" "Playing menu music"; }

# Whether the game plays a stream into the private server.
game_is_a_client() {
    pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$game_pid\""
}

# Asks the game to quit and waits for it.
end_game() {
    kill -TERM "$game_pid"
    wait_for_game_exit
}

isolate_sound

# Left frozen: told at once that it waits, then the silent start.
start_with_frozen_server
poll_until 10 printed_to "$err" "$waiting_line" ||
    fail "the launcher did not say it waits for the audio device; stderr: $(cat "$err")"
poll_until 30 menu_music_plays || fail "the game did not start; stderr: $(cat "$err")"
[[ "$(cat "$err")" == "$waiting_line"$'\n'"$silent_line" ]] ||
    fail "standard error, left frozen, was:"$'\n'"$(cat "$err")"
end_game
end_sound_server
echo "ok (left frozen): $(paste -sd '|' "$err")"

# Thawed once the player was told: the device answers and the game is heard through the server.
start_with_frozen_server
poll_until 10 printed_to "$err" "$waiting_line" ||
    fail "the launcher did not say it waits for the audio device; stderr: $(cat "$err")"
thaw_server
poll_until 30 menu_music_plays || fail "the game did not start after the thaw; stderr: $(cat "$err")"
poll_until 10 game_is_a_client || fail "the game plays no stream into the thawed server"
[[ "$(cat "$err")" == "$waiting_line" ]] || fail "standard error, thawed, was:"$'\n'"$(cat "$err")"
end_game
echo "ok (thawed): $(cat "$err")"
echo "frozen server test passed"
