#!/usr/bin/env bash
# Starts the built game with an audio device that cannot be opened: it must stop at start-up
# with a non-zero status and one line on standard error that names the audio driver.
game=$1
asset_dir=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# The pictures and fonts load before the audio device opens, so the game needs them all.
link_game_assets "$asset_dir" "$scratch"
cd "$scratch"

expect_one_line_failure() {
    local driver=$1
    shift
    local status=0
    env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER="$driver" "$@" timeout 20 "$game" \
        >/dev/null 2>"$err" || status=$?
    [[ $status -ne 0 && $status -ne 124 ]] ||
        fail "($driver): status $status, expected a start-up failure"
    if [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q "^kelvara: .*driver $driver" "$err"; then
        fail "($driver): standard error was:"$'\n'"$(cat "$err")"
    fi
    echo "ok ($driver): $(cat "$err")"
}

# SDL knows no such driver, so the audio system itself cannot start.
expect_one_line_failure nonexistent_driver
# The driver starts, but its device (an output file in a missing folder) cannot open.
expect_one_line_failure disk SDL_DISKAUDIOFILE="$scratch/missing/out.raw"
