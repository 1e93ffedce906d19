#!/usr/bin/env bash
# A warning stops the build of every preset where code is changed and tested, and only prints
# in the game preset a player builds with. A file with an unused variable, in a small library
# of its own built with our warning flags, as each preset sets them (cmake's own reading of
# CMakePresets.json).
#   planted_warning_test.sh SOURCE_DIR CXX_COMPILER
source_dir=$(cd "$1" && pwd)
compiler=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

cat >"$scratch/CMakeLists.txt" <<EOF_CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
include($source_dir/cmake/kelvara_warnings.cmake)
add_library(planted STATIC snow.cpp)
target_compile_options(planted PRIVATE \${KELVARA_WARNING_FLAGS})
EOF_CMAKE
printf 'int snow_spawn() {\n    int unused = 3;\n    return 600;\n}\n' >"$scratch/snow.cpp"

# The value a preset gives KELVARA_WERROR, read in a copy of the presets beside no build.
cp "$source_dir/CMakePresets.json" "$scratch/"
werror_of() {
    (cd "$scratch" && cmake --preset "$1" -N) | sed -n 's/^ *KELVARA_WERROR="\(.*\)"$/\1/p'
}
builds_planted() {
    local dir=$scratch/build-$1
    cmake -S "$scratch" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
        -DKELVARA_WERROR="$(werror_of "$1")" >/dev/null || fail "the planted library did not configure"
    cmake --build "$dir" >"$dir.out" 2>&1
}

for preset in tests soak sanitize fuzz; do
    if builds_planted $preset; then
        fail "the $preset preset builds a file with an unused variable: $(cat "$scratch/build-$preset.out")"
    fi
    grep -q "unused variable" "$scratch/build-$preset.out" || fail "$(cat "$scratch/build-$preset.out")"
done
builds_planted game || fail "a warning stops the game preset's build: $(cat "$scratch/build-game.out")"
grep -q "unused variable" "$scratch/build-game.out" || fail "the game preset hides the warning"
