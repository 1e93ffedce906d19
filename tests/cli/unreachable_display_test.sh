#!/usr/bin/env bash
# Starts the game, and the launcher that `make run` uses, with a display named in DISPLAY or
# WAYLAND_DISPLAY that does not answer. Each must stop at once with a non-zero status and one
# line on standard error that names the display and the variable it came from: the player set
# one, so "set one" alone would send them looking in the wrong place. A variable set but empty
# names nothing, and then the line says what to set.
#   unreachable_display_test.sh GAME ASSET_DIR LAUNCHER
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../support/game_assets.sh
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

what_to_set="set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to your desktop's display"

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

# Anything of the user's own is taken away first; the display's environment is each case's.
unset SDL_AUDIODRIVER SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

wayland="XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=kelvara-absent"
# what | env arguments | the line expected
cases=(
    "DISPLAY :$absent_display, which nobody serves|DISPLAY=:$absent_display|kelvara: the display :$absent_display (DISPLAY) did not answer; $what_to_set"
    "WAYLAND_DISPLAY naming no socket|$wayland|kelvara: the display kelvara-absent (WAYLAND_DISPLAY) did not answer; $what_to_set"
    "both, neither answering|DISPLAY=:$absent_display $wayland|kelvara: the displays :$absent_display (DISPLAY) and kelvara-absent (WAYLAND_DISPLAY) did not answer; $what_to_set"
    "both set empty|DISPLAY= WAYLAND_DISPLAY=|kelvara: no display found: $what_to_set"
)
for case in "${cases[@]}"; do
    IFS='|' read -r what arguments expected <<<"$case"
    for program in "$game" "$launcher"; do
        label="$(basename "$program"), $what"
        # shellcheck disable=SC2086 # the words are env's arguments
        run_to_stop "$label" "$program" $arguments
        [[ "$line" == "$expected" ]] || fail "$label: standard error was: $line"
        echo "ok ($label): $line"
    done
done
