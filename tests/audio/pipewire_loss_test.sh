#!/usr/bin/env bash
# The game on SDL's pipewire driver, playing into a PipeWire server of the test's own (with its
# session manager and a null sink), when the server goes away. That driver reports nothing: the
# stream is simply no longer driven. The game must still say once that it lost the device, as
# on every other driver, play on (the mixer pulled again, by SDL's own audio thread on the dummy
# driver) and close cleanly. The game runs on SDL's dummy video driver.
#   pipewire_loss_test.sh GAME ASSET_DIR
game=$1
asset_dir=$2
# shellcheck source-path=SCRIPTDIR source=../window/xvfb_lib.sh
source "$(dirname "$0")/../window/xvfb_lib.sh"

for tool in pipewire wireplumber pipewire-pulse pactl dbus-daemon; do
    command -v "$tool" >/dev/null ||
        fail "$tool is not installed (Debian: pipewire, wireplumber, pipewire-pulse, pulseaudio-utils, dbus)"
done

sound=$(mktemp -d)
out=$sound/out.txt
err=$sound/err.txt
trap 'stop_started; rm -rf "$sound"' EXIT

# Everything started from here on reaches only the private server and a session bus of the
# test's own: the runtime folder, home and configuration are the test's.
isolate_sound() {
    mkdir -m 700 "$sound/runtime" "$sound/home"
    export HOME="$sound/home" XDG_RUNTIME_DIR="$sound/runtime" XDG_CONFIG_HOME="$sound/home/config"
    export PULSE_SERVER="unix:$sound/runtime/pulse/native"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$sound/bus"
    unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR PULSE_SINK PULSE_COOKIE DISPLAY WAYLAND_DISPLAY
    export SDL_AUDIODRIVER=pipewire SDL_VIDEODRIVER=dummy
}

started() {
    "$@" >>"$sound/servers.log" 2>&1 &
    started_pids+=($!)
}

sink_ready() { pactl list short sinks 2>/dev/null | grep -q '^[0-9]*[[:space:]]out[[:space:]]'; }
server_answers() { pactl info >/dev/null 2>&1; }

# The session bus, PipeWire, its session manager (which links a new stream to the sink) and
# its PulseAudio front, through which the null sink is made and the streams are listed.
start_sound_server() {
    started dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
    # The session manager gives up at once without its bus,
    poll_until 10 test -S "$sound/bus" || fail "the session bus did not start"
    started pipewire
    pipewire_pid=$!
    # So does the session manager without PipeWire's socket.
    poll_until 10 test -S "$sound/runtime/pipewire-0" || fail "PipeWire did not start"
    started wireplumber
    started pipewire-pulse
    poll_until 20 server_answers || fail "PipeWire did not start: $(cat "$sound/servers.log")"
    poll_until 20 make_default_sink ||
        fail "no null sink could be made the default: $(cat "$sound/servers.log")"
}

# The front answers before the session manager is ready to take a new sink or a default one
# ("Not supported"), so this is tried until it holds.
make_default_sink() {
    sink_ready || pactl load-module module-null-sink sink_name=out >/dev/null 2>&1 || return 1
    sink_ready && pactl set-default-sink out >/dev/null 2>&1
}

menu_music_plays() { printed_to "$out" "Playing menu music"; }

# Whether the game plays a stream into the private server, which has no other client.
game_is_a_client() { [[ -n "$(pactl list short sink-inputs 2>/dev/null)" ]]; }

# Whether one of the game's threads is SDL's own audio thread, which pulls the mixer on every
# driver but pipewire: it is named after the device's id, from 1. The pipewire driver's own
# loop takes the same name with its device's handle, 0 for the default device.
pulled_by_sdl() { grep -qs '^SDLAudioP[1-9]' /proc/"$game_pid"/task/*/comm; }

isolate_sound
start_sound_server
cd "$asset_dir"
start_game "$game" "$out" "$err"
poll_until 30 menu_music_plays || fail "the game did not start; stderr: $(cat "$err")"
poll_until 10 game_is_a_client || fail "the game plays no stream into PipeWire; stderr: $(cat "$err")"
pulled_by_sdl && fail "SDL's own audio thread runs on the pipewire driver already"

kill "$pipewire_pid"
wait "$pipewire_pid" 2>/dev/null || true
forget_pid "$pipewire_pid"
poll_until 20 printed_to "$err" "kelvara: Lost the audio device (driver pipewire); playing on without sound" ||
    fail "the game did not say it lost its sound; stderr: $(cat "$err")"
poll_until 10 pulled_by_sdl || fail "nothing pulls the mixer since the server went"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when its server went; stderr: $(cat "$err")"

kill -TERM "$game_pid"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
(($(wc -l <"$err") == 1)) || fail "standard error holds more than the one line: $(cat "$err")"
echo "pipewire loss test passed: $(cat "$err")"
