#!/usr/bin/env bash
# The Makefile's front door and the presets behind it, read through make's dry run and cmake's
# own reading of the presets: nothing is built or installed.
#   front_door_test.sh SOURCE_DIR CASE
source_dir=$(cd "$1" && pwd)
case_name=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# Run from `make test`, make's own settings would reach the dry runs below.
unset MAKEFLAGS MFLAGS MAKELEVEL

# A new clone's folder as far as the Makefile reads it before anything is built.
tree=$scratch/tree
mkdir -p "$tree/scripts" "$tree/debian"
cp "$source_dir/Makefile" "$source_dir/CMakePresets.json" "$tree/"
cp "$source_dir/scripts/install-deps.sh" "$tree/scripts/"
cp "$source_dir/debian/changelog" "$source_dir/debian/control" "$tree/debian/"
dry_run() { make --no-print-directory -n -C "$tree" "$@"; }
says() { grep -qxF -- "$2" <<<"$1"; }

case $case_name in
run_asks_for_the_game_alone)
    plan=$(dry_run run)
    says "$plan" "cmake --preset game" || fail "make run does not configure the game: $plan"
    if grep -E -- '--test|KELVARA_(TESTS|BENCHMARKS)|preset[ =](tests|bench)' <<<"$plan"; then
        fail "make run in a new folder asks for the tests"
    fi
    ;;
run_rebuilds_a_deleted_game)
    mkdir "$tree/build"
    touch "$tree/build/build.ninja" "$tree/build/kelvara"
    plan=$(dry_run run)
    [[ $plan == build/kelvara-launcher ]] || fail "an up-to-date game is built again: $plan"
    rm "$tree/build/kelvara"
    plan=$(dry_run run)
    says "$plan" "cmake --build --preset game" || fail "a deleted game is not built again: $plan"
    if says "$plan" "cmake --preset game"; then
        fail "a configured folder is configured again: $plan"
    fi
    ;;
run_after_the_tests_builds_the_game_with_warnings_printed)
    # `make test` configured build/ with warnings as errors; the game preset prints them.
    mkdir "$tree/build"
    touch "$tree/build/build.ninja"
    echo 'KELVARA_WERROR:BOOL=ON' >"$tree/build/CMakeCache.txt"
    plan=$(dry_run run)
    says "$plan" "cmake --preset game" || fail "the game is built with warnings as errors: $plan"
    echo 'KELVARA_WERROR:BOOL=OFF' >"$tree/build/CMakeCache.txt"
    plan=$(dry_run run)
    if says "$plan" "cmake --preset game"; then
        fail "a folder configured for the game is configured again: $plan"
    fi
    ;;
tests_preset_turns_the_tests_on_and_fails_without_any)
    # The copy's own build/, never the real one: ctest's presets ignore --test-dir. A folder
    # first configured for the game alone keeps KELVARA_TESTS off unless the preset sets it.
    cd "$tree"
    mkdir build
    settings=$(cmake --preset tests -N)
    grep -qF 'KELVARA_TESTS="ON"' <<<"$settings" || fail "the tests preset leaves the tests off"
    if ctest --preset tests >"$scratch/ctest.out" 2>&1; then
        fail "ctest passes a folder with no test: $(cat "$scratch/ctest.out")"
    fi
    grep -q "No tests were found" "$scratch/ctest.out" || fail "$(cat "$scratch/ctest.out")"
    ;;
*) fail "no case $case_name" ;;
esac
