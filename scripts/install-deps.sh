#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need; with --test, also
# those of its tests, benchmarks, fuzzing, packaging and the formatting check.
# Does nothing (and needs no network) when every package is already there.
#   install-deps.sh [--test]
set -euo pipefail

# Building the game and its generated assets, and running it.
game_packages=(
    # the compiler and make, cmake, and Ninja, which the Makefile's build folders use
    build-essential cmake ninja-build pkg-config
    # the game and its asset generator; SDL's development package brings X11's and Wayland's
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev
    # the generator of the game's pixel font
    python3-fonttools
    # the heads-up display asks fontconfig for Arial, which Liberation Sans stands in for
    fonts-liberation
)

test_packages=(
    googletest libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils libx11-dev imagemagick
    # the key-to-screen benchmark sends keys through XTest and watches the window's damage
    libxtst-dev libxdamage-dev
    # a window manager for the full-screen window test: bare Xvfb ignores full screen
    openbox
    # a real Wayland compositor (with X11 programs inside it) and a real sound server
    weston xwayland libdecor-0-plugin-1-cairo pulseaudio pulseaudio-utils
    # the fuzz targets' sound seeds, and the benchmarks' peak memory
    sox time
    # .ci/run checks the formatting with it
    clang-format
    # The fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
    # cpack's Debian package: dpkg-shlibdeps for its dependencies, a check of its menu entry,
    # Debian's package checker and the software-centre metadata's validator
    dpkg-dev desktop-file-utils lintian appstream
)

case ${1:-} in
"") packages=("${game_packages[@]}") ;;
--test) packages=("${game_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [--test]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
