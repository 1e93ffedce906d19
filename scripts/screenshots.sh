#!/usr/bin/env bash
# Takes the README's screenshots of the real game: it starts the built game under its own
# Xvfb, photographs the main menu, then starts an endless game, jumps to level 16 with the
# debug key 3 and photographs the play during the next seconds. Each picture is the window alone,
# shrunk to half size and reduced to a palette so it stays small in the repository.
#
# Usage: screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build_dir=$(readlink -f -- "${1:?usage: screenshots.sh BUILD_DIR OUTPUT_DIR}")
output_dir=$(readlink -f -- "${2:?usage: screenshots.sh BUILD_DIR OUTPUT_DIR}")
# Where the game lays out its buttons, and its caption: the tests' tool, built with the game.
export KELVARA_LAYOUT_TOOL=${KELVARA_LAYOUT_TOOL:-$build_dir/tests/kelvara_layout_positions}
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname -- "$(readlink -f -- "$0")")/../tests/support/test_lib.sh"
cd "$build_dir"

# Shrinks the last photograph of the window to the README's size, without a time stamp in the
# file.
save_picture() {
    convert "$1" -resize 50% -strip -dither None -colors 128 \
        -define png:exclude-chunks=date,time "PNG8:$output_dir/$2"
    echo "wrote $output_dir/$2 ($(identify -format '%wx%h' "$output_dir/$2"), $(stat -c %s "$output_dir/$2") bytes)"
}

mkdir -p "$output_dir"
export SDL_AUDIODRIVER=dummy
open_game_window "$build_dir/kelvara-launcher"
wait_for "the game did not start its menu music" printed "Playing menu music"
sleep 1.5 # the background animates and the title pulses: let a few frames pass
shoot
save_picture "$shot" screenshot-menu.png

xdotool windowfocus --sync "$window"
click_button main "Endless Mode"
wait_for "the game did not start the endless game" printed "Entering endless mode, starting music."
xdotool key 3
# A later level fills the sky with snow, rocks, power-ups and level reducers, more with every
# second, while the ball shrinks towards the end of the game. Photographs are taken while the
# ball walks to and fro under the snow, and the busiest picture taken before the game ended
# is kept.
best=-1
for photo in $(seq 1 20); do
    xdotool keydown "$([[ $((photo % 4)) -lt 2 ]] && echo d || echo a)"
    sleep 0.3
    xdotool keyup a keyup d
    buttons_drawn game_over && break
    lit=$(convert "$shot" -colorspace gray -threshold 5% -format '%[fx:round(mean*1000000)]' info:)
    if [[ $lit -gt $best ]]; then
        best=$lit
        cp "$shot" "$scratch/best.ppm"
    fi
done
[[ $best -ge 0 ]] || fail "the game ended before a picture of it was taken; try again"
save_picture "$scratch/best.ppm" screenshot-endless.png
