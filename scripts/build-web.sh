#!/usr/bin/env bash
# `make web`: the game as a web page in build-web/site/, which any static web host serves as
# it is. Builds SDL's libraries once for the browser from Debian's sources with Debian's
# emscripten (ports/build-libraries.sh with ports/web/'s choices, kept in the ports cache while
# their key holds), takes the generated assets of the desktop build in build/ and builds the
# page.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc runs on node, which does not look in Debian's own module folder by itself.
export NODE_PATH=/usr/share/nodejs

start=$SECONDS
libraries=$(nice -n 10 bash ports/build-libraries.sh web build/ports/apt)
echo "SDL's libraries for the browser: $libraries ($((SECONDS - start)) s)"

# The assets are the desktop build's: the generator runs on this machine, not in a browser.
[[ -e build/build.ninja ]] || cmake --preset game
cmake --build build --target assets
cmake --preset web -DKELVARA_WEB_LIBRARIES="$libraries"
cmake --build --preset web
echo "The page is in build-web/site/: make serve-web serves it on http://127.0.0.1:8000/"
