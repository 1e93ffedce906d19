#!/usr/bin/env bash
# Installs the Debian packages that building and running the game need; with --package, also
# the tools `make package` runs; with --windows, also those of the Windows build (`make
# windows`); with --web, also those that build the web page (`make web`); with --test, also
# those of its tests, benchmarks, fuzzing, packaging, the Windows build, the web page's tests
# and the formatting check.
# Does nothing (and needs no network) when every package is already there. Never removes a
# package: one whose install would take another away is left out, and one line says so.
# With --list, prints the set's packages one a line and installs nothing.
#   install-deps.sh [--list] [--package | --windows | --web | --test]
set -euo pipefail
control="$(cd "$(dirname "$0")/.." && pwd)/debian/control"

# The packages the game is built from, as the Debian package declares them: the names of its
# Build-Depends, without versions, and without debhelper's compatibility level, which is the
# Debian package's own tool (below). Those marked <!nocheck> are for the unit tests a package
# build runs, and join the tests' set: `build_depends nocheck` names them.
build_depends() {
    awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' "$control" |
        tr ',' '\n' | awk -v want="${1:-build}" '/<!nocheck>/ == (want == "nocheck")' |
        sed 's/[|[(<].*//; s/^[[:space:]]*//; s/[[:space:]]*$//' |
        grep -vx -e '' -e 'debhelper-compat'
}

# Building the game and its generated assets, and running it.
mapfile -t build_packages < <(build_depends)
((${#build_packages[@]} > 0)) || {
    echo "no Build-Depends found in $control" >&2
    exit 2
}
game_packages=(
    # the compiler and make, which a Debian package's build takes for granted
    build-essential
    "${build_packages[@]}"
    # the heads-up display asks fontconfig for Arial, which Liberation Sans stands in for
    fonts-liberation
)

# Building the Debian packages with Debian's own tools: dpkg-buildpackage, and debhelper,
# the package behind Build-Depends' debhelper-compat.
package_packages=(
    dpkg-dev debhelper
)

# Cross-building for Windows: mingw-w64's -posix compilers (GCC 12's win32 thread model has no
# std::jthread), NSIS for the installer, and Wine, which runs the Windows game and its tests
# here. dpkg-dev gives dpkg-source, which unpacks the Debian sources SDL's libraries are built
# from.
windows_packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis wine wine64 dpkg-dev unzip
)

# The web page (`make web`): Debian's emscripten, which builds SDL's libraries from Debian's
# sources (fetched with apt's own dpkg-source) and the game; and what its tests drive it with:
# Debian's Chromium through its chromedriver, from Python's selenium.
web_packages=(
    emscripten dpkg-dev
    chromium chromium-driver python3-selenium
)

mapfile -t check_packages < <(build_depends nocheck)
test_packages=(
    "${check_packages[@]}"
    googletest libbenchmark-dev
    xvfb xdotool x11-utils libx11-dev imagemagick
    # the key-to-screen benchmark sends keys through XTest and watches the window's damage
    libxtst-dev libxdamage-dev
    # a window manager for the full-screen window test: bare Xvfb ignores full screen
    openbox
    # a real Wayland compositor (with X11 programs inside it) and the real sound servers:
    # PipeWire as Debian's desktops run it, PulseAudio, and parec to record them
    weston xwayland libdecor-0-plugin-1-cairo pipewire pipewire-pulse wireplumber dbus-daemon
    pulseaudio pulseaudio-utils
    # the fuzz targets' sound seeds, and the benchmarks' peak memory
    sox time
    # .ci/run lists the tracked files and checks their formatting and the shell scripts
    git clang-format shellcheck
    # The fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-14-dev
    # the package test: Debian's package checker, a check of the menu entry and the
    # software-centre metadata's validator
    lintian desktop-file-utils appstream
    # the package test runs debian/tests/ on the built packages with Debian's own runner;
    # xvfb-run, which the installed game is started under there, needs xauth
    autopkgtest xauth
)

list_only=0
if [[ ${1:-} == --list ]]; then
    list_only=1
    shift
fi
case ${1:-} in
"") packages=("${game_packages[@]}") ;;
--package) packages=("${game_packages[@]}" "${package_packages[@]}") ;;
--windows) packages=("${game_packages[@]}" "${windows_packages[@]}") ;;
--web) packages=("${game_packages[@]}" "${web_packages[@]}") ;;
--test)
    packages=("${game_packages[@]}" "${package_packages[@]}" "${windows_packages[@]}"
        "${web_packages[@]}" "${test_packages[@]}")
    ;;
*)
    echo "usage: $0 [--list] [--package | --windows | --web | --test]" >&2
    exit 2
    ;;
esac
if ((list_only)); then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# The packages apt would remove to install these, one a line (a dry run: changes nothing).
# Fails when apt cannot install them at all.
removed_by() {
    local plan
    plan=$(apt-get -s install --no-install-recommends "$@" 2>/dev/null) || return 1
    sed -n 's/^Remv \([^ ]*\).*/\1/p' <<<"$plan"
}

# Each package whose install would remove another is left out, so a machine keeps what its
# user chose, such as a desktop's PipeWire sound that PulseAudio would replace. Where apt only
# took the wrong one of two alternatives (JACK's first development package, which takes away
# the JACK library a PulseAudio machine has, where the second keeps it), naming what it would
# remove makes it keep that and take the other: such a package goes in, with those named in
# `keep`. A package apt cannot install at all stays in `missing` while the lists may be stale,
# and once `strict` is set, after an update, it goes to `not_found`.
left_out=()
not_found=()
keep=()
sort_out() {
    local strict=$1 kept=() package removed again would_remove
    keep=()
    if removed=$(removed_by "${missing[@]}") && [[ -z "$removed" ]]; then
        return
    fi
    for package in "${missing[@]}"; do
        if ! removed=$(removed_by "$package"); then
            if ((strict)); then
                not_found+=("$package")
            else
                kept+=("$package")
            fi
        elif [[ -z "$removed" ]]; then
            kept+=("$package")
        else
            mapfile -t would_remove <<<"$removed"
            if again=$(removed_by "$package" "${would_remove[@]}") && [[ -z "$again" ]]; then
                kept+=("$package")
                keep+=("${would_remove[@]}")
            else
                left_out+=("$package (it would remove $(paste -sd ' ' <<<"$removed"))")
            fi
        fi
    done
    missing=(${kept[@]+"${kept[@]}"})
}

say_left_out() {
    if ((${#left_out[@]} > 0)); then
        printf 'Not installing %s: this script never removes a package.\n' \
            "$(printf '%s; ' "${left_out[@]}" | sed 's/; $//')"
    fi
    if ((${#not_found[@]} > 0)); then
        printf 'Not installing %s: apt cannot install it here.\n' "${not_found[@]}"
    fi
}

# With the package lists this machine already has, what could never go in is left out before
# asking the network for anything, so a PipeWire desktop that has the rest needs none.
sort_out 0
if [[ ${#missing[@]} -eq 0 ]]; then
    say_left_out
    exit 0
fi

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt_get[@]}" update -qq
sort_out 1
say_left_out
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
# Naming a package marks it as chosen by hand; those named only to be kept stay as they were.
auto_marked=()
if ((${#keep[@]} > 0)); then
    mapfile -t auto_marked < <(apt-mark showauto "${keep[@]}")
fi
# --no-remove makes apt refuse, rather than remove, should the packages together still need it.
"${apt_get[@]}" install -y -qq --no-install-recommends --no-remove "${missing[@]}" ${keep[@]+"${keep[@]}"}
if ((${#auto_marked[@]} > 0)); then
    "${sudo_cmd[@]}" apt-mark auto "${auto_marked[@]}" >/dev/null
fi
