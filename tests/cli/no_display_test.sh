#!/usr/bin/env bash
# Starts the game, and the launcher that `make run` uses, where no display answers. Left to
# itself SDL would fall back to an invisible driver and the game would run unseen until
# killed: instead it must stop at once with a non-zero status and one line on standard error
# saying what to set (naming the display that did not answer, when one was named), the
# libraries' own complaints held back, and the launcher must not add a line about sound
# before it. A video driver chosen in SDL_VIDEODRIVER is taken as chosen:
# x11 with no X server stops with SDL's reason, wayland with no runtime folder with the Wayland
# library's complaint first and then ours, and an invisible one runs the game.
#   no_display_test.sh GAME ASSET_DIR LAUNCHER
game=$1
asset_dir=$2
launcher=$3
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
link_game_assets "$asset_dir" "$scratch"
mkdir "$scratch/runtime"
cd "$scratch"

# A display number that no X server on this machine answers.
absent_display=4093
while [[ -e /tmp/.X11-unix/X$absent_display ]]; do
    absent_display=$((absent_display + 1))
done

no_display_line="kelvara: no display found: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to your desktop's display"

# Runs the program with `env` ARGS until it ends by itself, well within the bound: the status
# must be a start-up failure's. Its standard error is left in $err.
run_to_stop() {
    local label=$1 program=$2
    shift 2
    local status=0
    env "$@" timeout 10 "$program" >"$out" 2>"$err" || status=$?
    [[ $status -ne 124 ]] || fail "$label: still running after 10 s"
    [[ $status -ne 0 && $status -lt 128 ]] ||
        fail "$label: status $status, expected a start-up failure; stderr: $(cat "$err")"
}
# The same, and standard error must be one line, which goes to `line`.
run_to_one_line() {
    run_to_stop "$@"
    [[ $(grep -c '' "$err") -eq 1 ]] || fail "$1: standard error was:"$'\n'"$(cat "$err")"
    line=$(cat "$err")
}

# Runs the program with `env` ARGS until it plays its menu music, then asks it to quit.
menu_music_or_ended() { printed "Playing menu music" || process_gone "$game_pid"; }
expect_menu() {
    local label=$1 program=$2
    shift 2
    start_game "$program" "$@"
    wait_seconds=60 wait_for "$label: no menu music within a minute" menu_music_or_ended
    printed "Playing menu music" || fail "$label: ended before its menu music; stderr: $(cat "$err")"
    stop_process "$game_pid"
    echo "ok ($label): reached its menu music"
}

# Anything of the user's own is taken away first; the display's environment is each case's.
unset SDL_AUDIODRIVER SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

# Where a player meets it: nothing chosen, so the sound is never looked at either. A display
# named but not answering is named in the line, with the variable it came from: the player set
# one, so "set one" alone would send them looking in the wrong place. A variable set but empty
# names nothing.
what_to_set="set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to your desktop's display"
wayland="XDG_RUNTIME_DIR=$scratch/runtime WAYLAND_DISPLAY=kelvara-absent"
# what | env arguments | the line expected
no_display_cases=(
    "nothing set, no runtime folder||$no_display_line"
    "both set empty|DISPLAY= WAYLAND_DISPLAY=|$no_display_line"
    "DISPLAY :$absent_display, which nobody serves|DISPLAY=:$absent_display|kelvara: the display :$absent_display (DISPLAY) did not answer; $what_to_set"
    "WAYLAND_DISPLAY naming no socket|$wayland|kelvara: the display kelvara-absent (WAYLAND_DISPLAY) did not answer; $what_to_set"
    "both, neither answering|DISPLAY=:$absent_display $wayland|kelvara: the displays :$absent_display (DISPLAY) and kelvara-absent (WAYLAND_DISPLAY) did not answer; $what_to_set"
)
for case in "${no_display_cases[@]}"; do
    IFS='|' read -r what arguments expected <<<"$case"
    for program in "$game" "$launcher"; do
        label="$(basename "$program"), $what"
        # shellcheck disable=SC2086 # the words are env's arguments
        run_to_one_line "$label" "$program" $arguments
        [[ "$line" == "$expected" ]] || fail "$label: standard error was: $line"
        echo "ok ($label): $line"
    done
done

# The X11 driver chosen, with no X server to reach: SDL's own reason, naming the driver.
for display in "" ":$absent_display"; do
    label="x11 chosen, DISPLAY ${display:-unset}"
    run_to_one_line "$label" "$game" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${display:+"DISPLAY=$display"}
    grep -qiE "^kelvara: .*video.*x11" <<<"$line" || fail "$label: standard error was: $line"
    echo "ok ($label): $line"
done

# The Wayland driver chosen, with no runtime folder: what the Wayland library said while SDL
# looked is written out, first, and then the game's own line naming the driver.
label="wayland chosen, no runtime folder"
run_to_stop "$label" "$game" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy
mapfile -t lines <"$err"
if ((${#lines[@]} != 2)) || [[ ${lines[0]} != *XDG_RUNTIME_DIR* ]] ||
    ! grep -qiE "^kelvara: .*video.*wayland" <<<"${lines[1]}"; then
    fail "$label: standard error was:"$'\n'"$(cat "$err")"
fi
echo "ok ($label): ${lines[0]} / ${lines[1]}"

# An invisible driver chosen, alone or as the last of a list, runs the game as asked.
for drivers in dummy offscreen "x11,OFFSCREEN"; do
    expect_menu "SDL_VIDEODRIVER=$drivers" "$game" "SDL_VIDEODRIVER=$drivers" \
        SDL_AUDIODRIVER=dummy
done
