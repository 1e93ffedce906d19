#!/usr/bin/env bash
# The game library is compiled in unity batches, so two of its files must never declare the same
# file-local name. Two files planted in a small library of their own, checked by the game's own
# one-unit check: a name both declare fails it, names of their own pass.
#   one_unit_clash_test.sh SOURCE_DIR CXX_COMPILER
source_dir=$(cd "$1" && pwd)
compiler=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

cat >"$scratch/CMakeLists.txt" <<EOF_CMAKE
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
include($source_dir/cmake/kelvara_one_unit.cmake)
add_library(planted STATIC rocks.cpp snow.cpp)
kelvara_check_one_unit(planted)
EOF_CMAKE
# FILE NAME: a file whose anonymous namespace declares NAME.
plant() {
    printf 'namespace {\nconstexpr int %s = -600;\n}\nint %s_spawn() { return %s; }\n' \
        "$2" "${1%.cpp}" "$2" >"$scratch/$1"
}
check_one_unit() {
    cmake --build "$scratch/build" --target planted_in_one_unit >"$scratch/check.out" 2>&1
}

plant rocks.cpp kHighestSpawn
plant snow.cpp kHighestSpawn
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$scratch/build" --target planted >/dev/null ||
    fail "the two files do not compile each on its own"
if check_one_unit; then
    fail "the one-unit check passes two files that both declare kHighestSpawn"
fi
grep -q "redefinition of .*kHighestSpawn" "$scratch/check.out" || fail "$(cat "$scratch/check.out")"

plant snow.cpp kSnowHighestSpawn
check_one_unit || fail "names of their own fail the one-unit check: $(cat "$scratch/check.out")"
