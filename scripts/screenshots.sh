#!/usr/bin/env bash
# Takes the README's screenshots of the real game: it starts the built game under its own
# Xvfb, photographs the main menu, then starts an endless game, jumps to level 16 with the
# debug key 3 and photographs the play a few seconds later. Each picture is the window alone,
# shrunk to half size and reduced to a palette so it stays small in the repository.
#
# Usage: screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build_dir=$(readlink -f -- "${1:?usage: screenshots.sh BUILD_DIR OUTPUT_DIR}")
output_dir=$(readlink -f -- "${2:?usage: screenshots.sh BUILD_DIR OUTPUT_DIR}")
source "$(dirname -- "$(readlink -f -- "$0")")/../tests/window/xvfb_lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"; stop_started' EXIT
out=$work/out.txt

# Shrinks a photograph of the window to the README's size, without a time stamp in the file.
save_picture() {
    convert "$work/shot.png" -resize 50% -strip -dither None -colors 128 \
        -define png:exclude-chunks=date,time "PNG8:$output_dir/$1"
    echo "wrote $output_dir/$1 ($(identify -format '%wx%h' "$output_dir/$1"), $(stat -c %s "$output_dir/$1") bytes)"
}
printed() { grep -qxF "$1" "$out"; }
wait_for_line() {
    for _ in $(seq 1 100); do
        printed "$1" && return 0
        sleep 0.1
    done
    fail "the game did not print '$1'; stdout: $(cat "$out")"
}
# The game-over screen prints its state line when a rock or the shrinking ends the game.
game_lost() { grep -q "GAME_OVER" "$out"; }

mkdir -p "$output_dir"
start_xvfb
export SDL_AUDIODRIVER=dummy
start_game "$build_dir/kelvara-launcher" "$out" "$work/err.txt"
window=$(wait_for_window "Kelvara - v.*")
wait_for_line "Playing menu music"
sleep 1.5 # the background animates and the title pulses: let a few frames pass
import -window "$window" "$work/shot.png"
save_picture screenshot-menu.png

# Endless Mode, the second button of the 1200 x 800 menu.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 600 314 click 1
wait_for_line "Entering endless mode, starting music."
xdotool key 3
# A later level fills the sky with snow, rocks and power-ups; the ball walks a little to the
# right to catch some snow on the way.
xdotool keydown d
sleep 0.4
xdotool keyup d
sleep 2.5
game_lost && fail "the game ended before its picture was taken; try again"
import -window "$window" "$work/shot.png"
save_picture screenshot-endless.png
