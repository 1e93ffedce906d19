#!/usr/bin/env bash
# The Makefile's front door and the presets behind it, read through make's dry run, cmake's
# own reading of the presets, and the package steps run with stand-ins for their scripts:
# nothing is built or installed.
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

# `make TARGET` with the package steps' scripts standing in for the real ones, each printing
# the DEB_BUILD_ variables it is given ("DEB_BUILD_OPTIONS=..." or "DEB_BUILD_OPTIONS unset"),
# after the install script's set as "set: ARGUMENTS".
package_step_environment() {
    local stand_in script
    stand_in=$(
        cat <<'EOF_STAND_IN'
echo "set: $*"
for each in DEB_BUILD_OPTIONS DEB_BUILD_PROFILES; do
    if [[ -v $each ]]; then echo "$each=${!each}"; else echo "$each unset"; fi
done
EOF_STAND_IN
    )
    for script in scripts/install-deps.sh packaging/build-debs.sh tests/package/reproducible_test.sh; do
        mkdir -p "$(dirname "$tree/$script")"
        echo "$stand_in" >"$tree/$script"
    done
    make --no-print-directory -s -C "$tree" "$@" | grep -v '^set: build'
}
# Whether the packages of install-deps.sh's set ("", --package or --test) meet debian/control's
# Build-Depends under the profiles given, as dpkg-checkbuilddeps judges them: on a machine that
# has that set alone, whose package database holds this machine's entries of those packages,
# or apt's of those this machine lacks.
set_meets_build_depends() {
    local set=$1 profiles=$2 package packages
    mkdir -p "$scratch/admin"
    mapfile -t packages < <(bash "$source_dir/scripts/install-deps.sh" --list "$set")
    for package in "${packages[@]}"; do
        if ! dpkg-query -s "$package" 2>/dev/null; then
            apt-cache show --no-all-versions "$package" | sed '1a Status: install ok installed' ||
                fail "apt knows no package $package of the set $set"
        fi
        echo
    done >"$scratch/admin/status"
    (cd "$source_dir" && DEB_BUILD_PROFILES=$profiles dpkg-checkbuilddeps --admindir="$scratch/admin")
}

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
package_leaves_the_tests_out_with_the_packaging_set_alone)
    # As documented: the unit tests left out, by the option and by the profile, so that the
    # packaging set alone meets the Build-Depends; and the same for `make reproducible`.
    unset DEB_BUILD_OPTIONS DEB_BUILD_PROFILES
    for target in package reproducible; do
        passed=$(package_step_environment "$target")
        expected=$'set: --package\nDEB_BUILD_OPTIONS=nocheck\nDEB_BUILD_PROFILES=nocheck'
        [[ $passed == *"$expected"* ]] || fail "make $target passes on: $passed"
    done
    set_meets_build_depends --package nocheck || fail "the packaging set lacks a Build-Depends"
    ;;
package_runs_the_tests_when_told)
    # DEB_BUILD_OPTIONS= DEB_BUILD_PROFILES= make package: the build runs the unit tests, and
    # the test set meets every Build-Depends, those for the tests (<!nocheck>) too.
    passed=$(DEB_BUILD_OPTIONS=parallel=2 DEB_BUILD_PROFILES='' package_step_environment package)
    expected=$'DEB_BUILD_OPTIONS=parallel=2\nDEB_BUILD_PROFILES='
    [[ $passed == *"$expected" ]] || fail "make package with the tests asked for passes on: $passed"
    set_meets_build_depends --test "" || fail "the test set lacks a Build-Depends"
    ;;
*) fail "no case $case_name" ;;
esac
