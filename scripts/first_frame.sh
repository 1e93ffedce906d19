#!/usr/bin/env bash
# Start-up as a player sees it: from launch to the first picture in the window, for the game
# and for an empty window of the same size through the same media layer (the floor), each
# timed over several launches under a private Xvfb with a black root window.
#
# usage: first_frame.sh FIRST_FRAME_TOOL GAME PRESENT_LOOP   (run in the folder that holds
# the game's assets). FIRST_FRAME_RUNS sets the launches per program (9).
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname "$0")/../tests/support/test_lib.sh"
tool=$1
game=$2
present_loop=$3
runs=${FIRST_FRAME_RUNS:-9}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

start_xvfb -br
"$tool" "$runs" "$game"
"$tool" "$runs" "$present_loop"
