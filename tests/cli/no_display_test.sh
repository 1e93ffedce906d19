#!/usr/bin/env bash
# Starts the game, and the launcher that `make run` uses, where no display answers. Left to
# itself SDL would fall back to an invisible driver and the game would run unseen until
# killed: instead it must stop at once with a non-zero status and one line on standard error
# saying what to set, the libraries' own complaints held back, and the launcher must not add
# a line about sound before it. A video driver chosen in SDL_VIDEODRIVER is taken as chosen:
# x11 with no X server stops with SDL's reason, an invisible one runs the game.
#   no_display_test.sh GAME ASSET_DIR LAUNCHER
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
launcher=$3
make_scratch_work
link_game_assets "$asset_dir" "$work"
mkdir "$work/runtime"
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}

# A display number that no X server on this machine answers.
absent_display=4093
while [[ -e /tmp/.X11-unix/X$absent_display ]]; do
    absent_display=$((absent_display + 1))
done

no_display_line="kelvara: no display found: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to your desktop's display"

# Runs the program with `env` ARGS until it ends by itself, well within the bound: the status
# must be a start-up failure's and standard error one line, which goes to `line`.
run_to_stop() {
    local label=$1 program=$2
    shift 2
    local status=0
    env "$@" timeout 10 "$program" >stdout.txt 2>stderr.txt || status=$?
    [[ $status -ne 124 ]] || fail "$label: still running after 10 s"
    [[ $status -ne 0 && $status -lt 128 ]] ||
        fail "$label: status $status, expected a start-up failure; stderr: $(cat stderr.txt)"
    [[ $(grep -c '' stderr.txt) -eq 1 ]] || fail "$label: standard error was:"$'\n'"$(cat stderr.txt)"
    line=$(cat stderr.txt)
}

# Runs the program with `env` ARGS until it plays its menu music, then asks it to quit.
expect_menu() {
    local label=$1 program=$2
    shift 2
    env "$@" "$program" >stdout.txt 2>stderr.txt &
    game_pid=$!
    local deadline=$((SECONDS + 60))
    until grep -qxF "Playing menu music" stdout.txt; do
        kill -0 "$game_pid" 2>/dev/null ||
            fail "$label: ended before its menu music; stderr: $(cat stderr.txt)"
        ((SECONDS < deadline)) || fail "$label: no menu music within a minute"
        sleep 0.1
    done
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
    echo "ok ($label): reached its menu music"
}

# Anything of the user's own is taken away first; the display's environment is each case's.
unset SDL_AUDIODRIVER SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

# Where a player meets it: nothing chosen, so the sound is never looked at either.
# what | env arguments
# A display named but not answering has a line of its own (unreachable_display_test.sh).
no_display_cases=(
    "nothing set, no runtime folder|"
)
for case in "${no_display_cases[@]}"; do
    IFS='|' read -r what arguments <<<"$case"
    for program in "$game" "$launcher"; do
        label="$(basename "$program"), $what"
        # shellcheck disable=SC2086 # the words are env's arguments
        run_to_stop "$label" "$program" $arguments
        [[ "$line" == "$no_display_line" ]] || fail "$label: standard error was: $line"
        echo "ok ($label): $line"
    done
done

# The X11 driver chosen, with no X server to reach: SDL's own reason, naming the driver.
for display in "" ":$absent_display"; do
    label="x11 chosen, DISPLAY ${display:-unset}"
    run_to_stop "$label" "$game" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ${display:+"DISPLAY=$display"}
    grep -qiE "^kelvara: .*video.*x11" <<<"$line" || fail "$label: standard error was: $line"
    echo "ok ($label): $line"
done

# An invisible driver chosen, alone or as the last of a list, runs the game as asked.
for drivers in dummy offscreen "x11,OFFSCREEN"; do
    expect_menu "SDL_VIDEODRIVER=$drivers" "$game" "SDL_VIDEODRIVER=$drivers" \
        SDL_AUDIODRIVER=dummy
done
