#!/usr/bin/env bash
# `make web`: the game as a web page in build-web/site/, which any static web host serves as
# it is. Fetches Debian's sources of SDL's libraries (ports/debian-sources), builds them once
# for the browser with Debian's emscripten (kept in the ports cache while their key holds),
# takes the generated assets of the desktop build in build/ and builds the page.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=ports/ports_lib.sh
source ports/ports_lib.sh
# Debian's emcc runs on node, which does not look in Debian's own module folder by itself.
export NODE_PATH=/usr/share/nodejs
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cache=$(ports_cache_dir)

bash ports/fetch-sources.sh build/ports/apt "$cache/sources"
start=$SECONDS
# A page has no threads without special server headers: SDL's own stay off.
libraries=$(nice -n 10 bash ports/build-libraries.sh web "$toolchain" "$(emcc --version | head -n 1)" \
    "$cache/sources" -DSDL_THREADS=OFF)
echo "SDL's libraries for the browser: $libraries ($((SECONDS - start)) s)"

# The assets are the desktop build's: the generator runs on this machine, not in a browser.
[[ -e build/build.ninja ]] || cmake --preset game
cmake --build build --target assets
cmake --preset web -DKELVARA_WEB_LIBRARIES="$libraries"
cmake --build --preset web
echo "The page is in build-web/site/: make serve-web serves it on http://127.0.0.1:8000/"
