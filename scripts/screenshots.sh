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
# Whether a photograph shows the game-over screen: its Restart button's red outline and black
# fill where the 1200 x 800 layout puts them.
game_over_shown() {
    [[ "$(convert "$1" -format '%[hex:u.p{213,380}] %[hex:u.p{215,382}]' info:)" == "FF0000 000000" ]]
}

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
# A later level fills the sky with snow, rocks, power-ups and level reducers, more with every
# second, while the ball shrinks towards the end of the game. Photographs are taken while the
# ball walks to and fro under the snow, and the busiest picture taken before the game ended
# is kept.
best=-1
for shot in $(seq 1 20); do
    xdotool keydown "$([[ $((shot % 4)) -lt 2 ]] && echo d || echo a)"
    sleep 0.3
    xdotool keyup a keyup d
    import -window "$window" "$work/try.png"
    game_over_shown "$work/try.png" && break
    lit=$(convert "$work/try.png" -colorspace gray -threshold 5% -format '%[fx:round(mean*1000000)]' info:)
    if [[ $lit -gt $best ]]; then
        best=$lit
        cp "$work/try.png" "$work/shot.png"
    fi
done
[[ $best -ge 0 ]] || fail "the game ended before a picture of it was taken; try again"
save_picture screenshot-endless.png
