#!/usr/bin/env bash
# The game heard through a real sound server: a PulseAudio daemon of the test's own, playing
# into a null sink whose monitor the test records. The game starts through its launcher with no
# audio driver chosen, in a real window under its own Xvfb. The menu music is heard; in the
# endless game M silences the music and M again brings a track back; then the server is killed
# mid-game, and the game must play on silently, still answer, say so once and close cleanly.
launcher=$1
source "$(dirname "$0")/../window/xvfb_lib.sh"

for tool in pulseaudio pactl parec sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: pulseaudio, pulseaudio-utils, sox)"
done

pulse=$(mktemp -d)
trap 'stop_started; rm -rf "$pulse"' EXIT

# One second of the sink's 16-bit stereo output at 44.1 kHz.
readonly kSecond=$((44100 * 2 * 2))
# RMS amplitudes (full scale 1). Every track, at the game's volume, measures 0.008 or more in
# each of its first ten seconds; the sink's output with nothing playing is exactly 0.
readonly kHeard=0.004
readonly kQuiet=0.0005

# Everything started from here on reaches only the private server: its socket is named
# outright, the client never spawns a server of its own, and the session bus is one that does
# not exist, so nothing starts a bus daemon on the test's display either.
isolate_sound() {
    mkdir -m 700 "$pulse/runtime" "$pulse/home"
    printf 'autospawn = no\n' >"$pulse/client.conf"
    export HOME="$pulse/home" XDG_RUNTIME_DIR="$pulse/runtime" XDG_CONFIG_HOME="$pulse/home/config"
    export PULSE_CLIENTCONFIG="$pulse/client.conf" PULSE_SERVER="unix:$pulse/runtime/pulse/native"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse/no-bus"
    unset PULSE_SINK PULSE_SOURCE PULSE_COOKIE SDL_AUDIODRIVER
}

pulse_answers() { pactl info >/dev/null 2>&1; }

# A daemon in user mode with one null sink, "out", and nothing else: no device of the machine's.
start_sound_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$pulse/server.log" \
        --load="module-null-sink sink_name=out" --load=module-native-protocol-unix \
        >/dev/null 2>&1 &
    pulse_pid=$!
    started_pids+=("$pulse_pid")
    poll_until 20 pulse_answers || fail "the sound server did not start: $(cat "$pulse/server.log")"
}

# Whether the game plays a stream into the private server.
game_is_a_client() {
    pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$game_pid\""
}

# Records `seconds` of the sink's output (whole or half seconds) and sets rms to its RMS
# amplitude, leaving out the first `skip` seconds, where sound the game mixed just before may
# still play.
measure_sink() {
    local seconds=$1 skip=${2:-0} take="$pulse/take.raw" bytes
    bytes=$(awk -v s="$seconds" -v b="$kSecond" 'BEGIN { print int(s * b) }')
    timeout 20 parec -d out.monitor --raw --format=s16le --rate=44100 --channels=2 2>/dev/null |
        head -c "$bytes" >"$take" || true
    (($(stat -c %s "$take") == bytes)) || fail "recorded only $(stat -c %s "$take") bytes"
    rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$take" -n trim "$skip" stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }')
    [[ -n "$rms" ]] || fail "sox measured nothing in the recording"
}

louder_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Whether a second of the sink's output is heard.
sound_heard() {
    measure_sink 1
    louder_than "$rms" "$kHeard"
}

isolate_sound
start_sound_server
open_game_window "$launcher"
trap 'rm -f "$out" "$err" "$shot"; stop_started; rm -rf "$pulse"' EXIT

wait_for "the main menu was not drawn" box_drawn_at 460 289
grep -q "playing without sound" "$err" && fail "the launcher fell back to silence: $(cat "$err")"
poll_until 10 game_is_a_client || fail "the game plays no stream into the sound server"
poll_until 10 sound_heard || fail "the menu music was not heard (RMS $rms)"
echo "menu music: RMS $rms"

# The endless game, by the keyboard as a player would start it.
xdotool windowfocus --sync "$window"
xdotool key Down Return
wait_for "Down and Return did not start an endless game" \
    printed "Entering endless mode, starting music."
poll_until 10 sound_heard || fail "no music heard in the endless game (RMS $rms)"
echo "endless game: RMS $rms"

# M halts the music. The game is then paused so that no snowflake's sound plays either, and
# a stretch is measured after the sound mixed before the halt has drained.
xdotool key m
wait_for "M did not turn the music off" printed "Music turned off."
xdotool key Escape
wait_for "Escape did not pause the game" box_drawn_at 813 200
measure_sink 1.5 0.5
louder_than "$rms" "$kQuiet" && fail "music still heard after M (RMS $rms)"
echo "after M: RMS $rms"

xdotool key m
wait_for "M again did not turn the music on" printed "Music turned on."
poll_until 10 sound_heard || fail "M again brought no music back (RMS $rms)"
echo "after M again: RMS $rms"
xdotool key Escape
wait_for "Escape did not resume" box_gone_at 813 200

# The server goes away mid-game. The game says so once on standard error and plays on unheard:
# it still answers the keyboard, and it ends as it always does.
printed_before=$(wc -l <"$out")
kill "$pulse_pid"
wait "$pulse_pid" 2>/dev/null || true
forget_pid "$pulse_pid"
wait_for "the game did not say it lost its sound" printed_to "$err" \
    "kelvara: Lost the audio device (driver pulseaudio); playing on without sound"
xdotool key Escape
wait_for "Escape did not pause the game without its sound server" box_drawn_at 813 200
xdotool key Escape
wait_for "Escape did not resume without the sound server" box_gone_at 813 200
xdotool key Escape
wait_for "Escape did not pause again" box_drawn_at 813 200
# A track that happens to end meanwhile may print its start; nothing more belongs here.
printed_since=$(($(wc -l <"$out") - printed_before))
((printed_since <= 1)) || fail "$printed_since lines since the server went: $(tail -n 20 "$out")"
xdotool key Up Return
wait_for "Up and Return on the pause menu did not exit" printed "Exit chosen with the keyboard"
wait_for_game_exit
[[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
(($(wc -l <"$err") == 1)) || fail "standard error holds more than the one line: $(cat "$err")"
echo "sound server test passed"
