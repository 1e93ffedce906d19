#!/usr/bin/env bash
# Builds SDL2, freetype, SDL2_image (PNG), SDL2_ttf and SDL2_mixer (WAV) as static libraries
# from the Debian sources that ports/fetch-sources.sh unpacked, for the platform a CMake
# toolchain file describes, each with its own CMake build and Ninja. They are installed into
# $(ports_cache_dir)/NAME-<key>/, where the key covers the pinned sources, KEY_TEXT (the
# compiler's version), this script, the toolchain file and the extra arguments: a folder whose
# key still holds is kept, so a new checkout or `make clean` does not build them again. The
# libraries are built in a temporary folder beside it and moved into place at the end, so an
# interrupted build never leaves a folder that looks finished. Prints the folder.
#   build-libraries.sh NAME TOOLCHAIN_FILE KEY_TEXT SOURCES_DIR [CMAKE_ARG...]
# The CMAKE_ARGs, the platform's own choices, reach every library's configure.
set -euo pipefail
(($# >= 4)) || {
    echo "usage: $0 NAME TOOLCHAIN_FILE KEY_TEXT SOURCES_DIR [CMAKE_ARG...]" >&2
    exit 2
}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=ports/ports_lib.sh
source "$here/ports_lib.sh"
name=$1
toolchain=$(realpath "$2")
key_text=$3
sources=$(realpath "$4")
shift 4
platform_args=("$@")

key=$(ports_build_key "$key_text ${platform_args[*]}" "$0" "$toolchain")
cache=$(ports_cache_dir)
prefix="$cache/$name-$key"
if [[ -e $prefix/.kelvara-complete ]]; then
    printf '%s\n' "$prefix"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/$name-$key.building.XXXXXX")
trap 'rm -rf "$work"' EXIT
staging="$work/install"
log="$work/build.log"

# Configures, builds and installs one library into the staging folder, which the later ones
# find their dependencies in. The build's words go to a log, shown only when it fails.
build_one() {
    local source=$1 build
    shift
    build="$work/build-$(basename "$source")"
    echo "build-libraries: $(basename "$source") for $name" >&2
    {
        cmake -S "$source" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$staging" \
            -DCMAKE_PREFIX_PATH="$staging" \
            -DCMAKE_FIND_ROOT_PATH="$staging" \
            -DBUILD_SHARED_LIBS=OFF \
            "${platform_args[@]}" "$@" &&
            cmake --build "$build" &&
            cmake --install "$build"
    } >"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "build-libraries: $(basename "$source") failed; its whole log: $log (kept)" >&2
        trap - EXIT
        exit 1
    }
}

build_one "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_one "$sources/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# PNG alone, through the stb_image the +dfsg tarball keeps.
build_one "$sources/libsdl2-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_one "$sources/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
# WAV alone, which SDL2_mixer reads itself.
build_one "$sources/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= \
    -DSDL2MIXER_WAVE=ON

touch "$staging/.kelvara-complete"
rm -rf "$prefix"
mv "$staging" "$prefix"
printf '%s\n' "$prefix"
