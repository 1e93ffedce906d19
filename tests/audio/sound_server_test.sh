#!/usr/bin/env bash
# The game heard through every sound server speaking PulseAudio's protocol that is installed
# here (PipeWire with pipewire-pulse and WirePlumber, as Debian's desktops run it, and
# PulseAudio), each a private instance of the test's own playing into a null sink whose
# monitor the test records. The game starts through its launcher with no audio driver chosen,
# in a real window under the test's own Xvfb. The menu music is heard; in the endless game M
# silences the music and M again brings a track back; then the server is killed mid-game, and
# the game must play on silently, still answer, say so once and close cleanly.
launcher=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

for tool in pactl parec sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (Debian: pulseaudio-utils, sox)"
done
mapfile -t servers < <(installed_sound_servers)
((${#servers[@]} > 0)) ||
    fail "no sound server installed (Debian: pipewire-pulse and wireplumber, or pulseaudio)"

# RMS amplitude (full scale 1) below which a stretch counts as silent.
readonly kQuiet=0.0005

# Whether the game plays a stream into the private server.
game_is_a_client() {
    pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$game_pid\""
}

# The whole evening on one server: heard, silenced, heard again, and the server lost.
check_heard_through() {
    local server=$1
    start_sound_server "$server"
    start_game "$launcher"
    window=$(wait_for_window "$(layout_value caption)")
    screen_window=$window

    wait_for "$server: the main menu was not drawn" button_drawn main "Endless Mode"
    grep -q "playing without sound" "$err" && fail "$server: the launcher fell back to silence: $(cat "$err")"
    wait_for "$server: the game plays no stream into the sound server" game_is_a_client
    wait_for "$server: the menu music was not heard (RMS ${rms:-})" sound_heard
    echo "$server, menu music: RMS $rms"

    # The endless game, by the keyboard as a player would start it.
    xdotool windowfocus --sync "$window"
    xdotool key Down Return
    wait_for "$server: Down and Return did not start an endless game" \
        printed "Entering endless mode, starting music."
    wait_for "$server: no music heard in the endless game (RMS $rms)" sound_heard
    echo "$server, endless game: RMS $rms"

    # M halts the music. The game is then paused so that no snowflake's sound plays either,
    # and a stretch is measured after the sound mixed before the halt has drained.
    xdotool key m
    wait_for "$server: M did not turn the music off" printed "Music turned off."
    xdotool key Escape
    wait_for "$server: Escape did not pause the game" button_drawn pause Resume
    measure_sink 1.5 0.5
    louder_than "$rms" "$kQuiet" && fail "$server: music still heard after M (RMS $rms)"
    echo "$server, after M: RMS $rms"

    xdotool key m
    wait_for "$server: M again did not turn the music on" printed "Music turned on."
    wait_for "$server: M again brought no music back (RMS $rms)" sound_heard
    echo "$server, after M again: RMS $rms"
    xdotool key Escape
    wait_for "$server: Escape did not resume" button_gone pause Resume

    # The server goes away mid-game. The game says so once on standard error and plays on
    # unheard: it still answers the keyboard, and it ends as it always does.
    local printed_before printed_since
    printed_before=$(wc -l <"$out")
    stop_sound_server
    wait_for "$server: the game did not say it lost its sound" printed \
        "kelvara: Lost the audio device (driver pulseaudio); playing on without sound" "$err"
    xdotool key Escape
    wait_for "$server: Escape did not pause the game without its sound server" \
        button_drawn pause Resume
    xdotool key Escape
    wait_for "$server: Escape did not resume without the sound server" button_gone pause Resume
    xdotool key Escape
    wait_for "$server: Escape did not pause again" button_drawn pause Resume
    # A track that happens to end meanwhile may print its start; nothing more belongs here.
    printed_since=$(($(wc -l <"$out") - printed_before))
    ((printed_since <= 1)) ||
        fail "$server: $printed_since lines since the server went: $(tail -n 20 "$out")"
    xdotool key Up Return
    wait_for "$server: Up and Return on the pause menu did not exit" \
        printed "Exit chosen with the keyboard"
    wait_for_game_exit
    [[ "$game_status" -eq 0 ]] || fail "$server: exit status $game_status; stderr: $(cat "$err")"
    [[ $(stderr_of_the_game | grep -c '') -eq 1 ]] ||
        fail "$server: standard error holds more than the one line: $(cat "$err")"
    echo "$server: $(cat "$err")"
}

start_xvfb
for server in "${servers[@]}"; do
    check_heard_through "$server"
done
echo "sound server test passed on: ${servers[*]}"
