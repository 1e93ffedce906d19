#!/usr/bin/env bash
# How evenly the game presents its frames in a real window: kelvara_frame_intervals runs the
# real App idle on its main menu under a private Xvfb, first with the game's own frame clock
# and then with whole-millisecond waits for comparison, and prints the median, the 1st and
# 99th percentiles and the longest of the intervals between presents. Last comes the frame
# clock alone, with no game and no window: how evenly this machine wakes a sleeping thread.
#
# usage: frame_intervals.sh FRAME_INTERVALS [FRAMES]   (run in the folder with the assets)
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname "$0")/../tests/support/test_lib.sh"
program=$1
frames=${2:-600}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
start_xvfb
"$program" "$frames"
"$program" --whole-ms "$frames"
"$program" --bare "$frames"
