#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, freetype and SDL2_ttf as static libraries for another
# platform, from the Debian sources that ports/debian-sources pins, and prints the folder they
# are installed in. PLATFORM names ports/PLATFORM/platform.sh, which sets what differs from one
# platform to another:
#   port_toolchain      the CMake toolchain file every library is configured with
#   port_compiler       the C compiler, whose version is part of the cache key
#   port_sdl2_options   SDL2's CMake options for that platform (an array)
#   port_cmake          optional: the command that runs cmake (an array; default: cmake)
# Each library takes its own CMake build with Ninja, with only what the game uses: PNG through
# SDL2_image's own stb_image, WAV alone in SDL2_mixer, freetype without zlib, bzip2, png,
# harfbuzz or brotli, SDL2_ttf without harfbuzz.
# The libraries go to $(ports_cache_dir)/PLATFORM-KEY, KEY made of the pinned versions, the
# compiler's version and this script and the platform's files: while those hold, the folder is
# reused and nothing is built. A build happens in a folder of its own that is moved into place
# only when every library is in it, so an interrupted build leaves no half cache behind.
# The sources are fetched first when missing, through an apt setup of its own in APT_DIR
# (ports/fetch-sources.sh), into $(ports_cache_dir)/sources.
#   build-libraries.sh PLATFORM APT_DIR
set -euo pipefail
(($# == 2)) || {
    echo "usage: $0 PLATFORM APT_DIR" >&2
    exit 2
}
here=$(cd "$(dirname "$0")" && pwd)
platform=$1
apt_dir=$2
platform_file="$here/$platform/platform.sh"
[[ -f $platform_file ]] || {
    echo "build-libraries: no $platform_file" >&2
    exit 2
}
# shellcheck source=ports/ports_lib.sh
source "$here/ports_lib.sh"
port_cmake=(cmake)
# shellcheck source=ports/windows/platform.sh
source "$platform_file"

cache=$(ports_cache_dir)
sources="$cache/sources"
key=$(ports_build_key "$("$port_compiler" --version | head -n 1)" \
    "$0" "$platform_file" "$port_toolchain")
prefix="$cache/$platform-$key"
if [[ -e $prefix/.kelvara-complete ]]; then
    printf '%s\n' "$prefix"
    exit 0
fi

bash "$here/fetch-sources.sh" "$apt_dir" "$sources" >&2
mkdir -p "$cache"
stage=$(mktemp -d "$cache/.$platform-$key.building.XXXXXX")
trap 'rm -rf "$stage"' EXIT
started=$SECONDS

# Configures, builds and installs one library's CMake project into the stage.
#   build_library SOURCE_FOLDER CMAKE_OPTION...
build_library() {
    local name=$1
    shift
    echo "build-libraries: building $name for $platform" >&2
    if ! {
        "${port_cmake[@]}" -S "$sources/$name" -B "$stage/build/$name" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$port_toolchain" \
            -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$stage/install" \
            -DCMAKE_PREFIX_PATH="$stage/install" \
            -DKELVARA_PORT_PREFIX="$stage/install" \
            -DBUILD_SHARED_LIBS=OFF \
            "$@" &&
            cmake --build "$stage/build/$name" &&
            cmake --install "$stage/build/$name"
    } >"$stage/$name.log" 2>&1; then
        tail -n 40 "$stage/$name.log" >&2
        echo "build-libraries: $name failed to build for $platform (its log above)" >&2
        exit 1
    fi
}

build_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CCACHE=OFF \
    "${port_sdl2_options[@]}"
build_library libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_library libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=
build_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_library libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# pkg-config and CMake files name the folder they were installed in: make them name the
# folder they are moved to.
grep -rlF --null "$stage/install" "$stage/install" | xargs -0 -r sed -i "s|$stage/install|$prefix|g"
echo "build-libraries: built in $((SECONDS - started)) s" >&2
touch "$stage/install/.kelvara-complete"
rm -rf "$prefix"
mv "$stage/install" "$prefix"
printf '%s\n' "$prefix"
