#!/usr/bin/env bash
# How evenly the game presents its frames in a real window, beside the plain loop on the same X
# server: kelvara_frame_intervals runs the real App idle on its main menu and then in an endless
# game, kelvara_plain_loop blits and presents a full window on absolute 60 Hz deadlines, each
# under a private Xvfb; each prints the median, the 1st and 99th percentiles,
# their spread and the longest of the intervals between presents. Last comes the frame clock
# alone, with no game and no window: how evenly this machine wakes a sleeping thread.
#
# usage: frame_intervals.sh FRAME_INTERVALS PLAIN_LOOP [FRAMES]   (run in the folder with the assets)
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname "$0")/../tests/support/test_lib.sh"
program=$1
plain_loop=$2
frames=${3:-600}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_xvfb
"$program" "$frames"
"$plain_loop" "$frames"
"$program" --endless "$frames"
"$program" --bare "$frames"
