# shellcheck shell=bash
# The browser build's choices for ports/build-libraries.sh: Debian's emscripten, whose version
# keys the library cache, and SDL2 without threads.
# shellcheck disable=SC2034 # read by the script that sources this file
port_toolchain="$(dirname "${BASH_SOURCE[0]}")/toolchain.cmake"
port_compiler=emcc
# A page has no threads without special server headers; the game starts none there.
port_sdl2_options=(-DSDL_THREADS=OFF)
# Debian's emcc runs on node, which does not look in Debian's own module folder by itself.
export NODE_PATH=/usr/share/nodejs
