#!/usr/bin/env bash
# Starts the game on the X11 video driver with no display to reach: it must stop at start-up
# with a non-zero status and one line on standard error about the video system, never crash
# or wait for a display to come.
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
link_game_assets "$asset_dir" "$work"
cd "$work"

# A display number that no X server on this machine answers.
absent_display=4093
while [[ -e /tmp/.X11-unix/X$absent_display ]]; do
    absent_display=$((absent_display + 1))
done

expect_video_failure() {
    local label=$1
    shift
    local status=0
    env "$@" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 20 "$game" \
        >/dev/null 2>stderr.txt || status=$?
    if [[ $status -eq 0 || $status -eq 124 || $status -ge 128 ]]; then
        echo "FAIL ($label): status $status, expected a start-up failure"
        cat stderr.txt
        return 1
    fi
    if [[ $(wc -l <stderr.txt) -ne 1 ]] || ! grep -qi "^kelvara: .*video.*x11" stderr.txt; then
        echo "FAIL ($label): standard error was:"
        cat stderr.txt
        return 1
    fi
    echo "ok ($label): $(cat stderr.txt)"
}

expect_video_failure "DISPLAY unset" -u DISPLAY
expect_video_failure "DISPLAY :$absent_display, which nobody serves" DISPLAY=":$absent_display"
