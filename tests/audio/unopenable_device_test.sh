#!/usr/bin/env bash
# Starts the built game with an audio device that cannot be opened: it must stop at start-up
# with a non-zero status and one line on standard error that names the audio driver.
set -euo pipefail
source "$(dirname "$0")/../support/game_assets.sh"
game=$1
asset_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The pictures and fonts load before the audio device opens, so the game needs them all.
link_game_assets "$asset_dir" "$work"
cd "$work"

expect_one_line_failure() {
    local driver=$1
    shift
    local status=0
    env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER="$driver" "$@" timeout 20 "$game" \
        >/dev/null 2>stderr.txt || status=$?
    if [[ $status -eq 0 || $status -eq 124 ]]; then
        echo "FAIL ($driver): status $status, expected a start-up failure"
        return 1
    fi
    if [[ $(wc -l <stderr.txt) -ne 1 ]] || ! grep -q "^kelvara: .*driver $driver" stderr.txt; then
        echo "FAIL ($driver): standard error was:"
        cat stderr.txt
        return 1
    fi
    echo "ok ($driver): $(cat stderr.txt)"
}

# SDL knows no such driver, so the audio system itself cannot start.
expect_one_line_failure nonexistent_driver
# The driver starts, but its device (an output file in a missing folder) cannot open.
expect_one_line_failure disk SDL_DISKAUDIOFILE="$work/missing/out.raw"
