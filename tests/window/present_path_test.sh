#!/usr/bin/env bash
# On X11 the game presents its window surface through shared memory and never loads OpenGL,
# unless SDL_FRAMEBUFFER_ACCELERATION in the environment asks for SDL's GL texture: the
# player's own setting wins.
game=$1
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

start_xvfb

# Starts the game, waits for its first frame (by then the window surface, and with it the way
# of presenting, is settled), sets gl_loaded to whether it has OpenGL loaded, and ends it.
check_gl_loaded() {
    gl_loaded=no
    start_game "$game"
    wait_for "the game drew no frame" test -s "$out"
    if grep -q '/libGL' "/proc/$game_pid/maps"; then
        gl_loaded=yes
    fi
    stop_process "$game_pid"
}

unset SDL_FRAMEBUFFER_ACCELERATION
check_gl_loaded
[[ $gl_loaded == no ]] || fail "OpenGL loaded without being asked for"
export SDL_FRAMEBUFFER_ACCELERATION=1
check_gl_loaded
[[ $gl_loaded == yes ]] || fail "SDL_FRAMEBUFFER_ACCELERATION=1 from the environment did not win"
echo "present path test passed"
