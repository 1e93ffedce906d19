#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Does nothing (and needs no network) when every package is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libfontconfig-dev fonts-liberation
    googletest libgtest-dev libbenchmark-dev
    xvfb xdotool x11-utils libx11-dev imagemagick
    # a window manager for the full-screen window test: bare Xvfb ignores full screen
    openbox
    python3-fonttools sox time
    # .ci/run checks the formatting with it
    clang-format
    # The fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
    # cpack's Debian package: dpkg-shlibdeps for its dependencies, a check of its menu entry,
    # Debian's package checker and the software-centre metadata's validator
    dpkg-dev desktop-file-utils lintian appstream
)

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
