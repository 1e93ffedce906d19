#!/usr/bin/env bash
# Each test of debian/tests/control runs only programs that its Depends bring onto a clean
# testbed: a package named there, one that apt installs with them (Depends, however deeply; not
# Recommends, which autopkgtest leaves out), or one every Debian system has (Essential, or of
# required priority). The programs are the words its script runs as commands
# (command_words.py), and those of the shell scripts among them in turn: xvfb-run runs xauth.
# This machine has them all, so only this check notices a Depends that a clean testbed lacks.
#   autopkgtest_depends_test.sh SOURCE_DIR
source_dir=$(cd "$1" && pwd)
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
tests_dir=$source_dir/debian/tests
# The packages this source builds, which autopkgtest installs from the build.
mapfile -t own_packages < <(sed -n 's/^Package: *//p' "$source_dir/debian/control")

# Essential, or of required priority: on every Debian system.
declare -A base_system=()
while IFS='|' read -r package essential priority; do
    [[ $essential != yes && $priority != required ]] || base_system[$package]=1
done < <(dpkg-query -W -f='${Package}|${Essential}|${Priority}\n')

# The packages named, with every package they depend on, however deeply, one a line.
with_dependencies() {
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances "$@" | sed -n 's/^ *\(|\?\(Pre\)\?Depends: \)\?<\?\([^ >:]*\).*/\3/p' |
        sort -u
}
# The programs a script runs, by their paths, and those the shell scripts among them run.
programs_of() {
    local -A seen=()
    local todo=("$1") script word program
    while ((${#todo[@]} > 0)); do
        script=${todo[0]}
        todo=("${todo[@]:1}")
        while read -r word; do
            [[ $(type -t "$word") != builtin && $(type -t "$word") != keyword ]] || continue
            # Not a program: a word of a `for ... in` list that the loop does not run.
            program=$(PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games type -P "$word") || continue
            [[ -z ${seen[$program]:-} ]] || continue
            seen[$program]=1
            echo "$program"
            if head -n 1 "$program" | grep -qE '^#!.*\b(ba|da)?sh$'; then todo+=("$program"); fi
        done < <(python3 "$source_dir/tests/deps/command_words.py" "$script")
    done
}
# The package that owns a program, by its path or its real path, with or without /usr.
owner_of() {
    local real name
    real=$(readlink -f "$1")
    for name in "$1" "$real" "${1#/usr}" "${real#/usr}"; do
        dpkg -S "$name" 2>/dev/null | grep -v '^diversion' | sed -n '1s/[:,].*//p' | grep . && return
    done
}

# "TESTS|DEPENDS" of each stanza of the control file.
stanzas=$(awk -v RS= '{
    tests = ""; depends = ""
    if (match($0, /(^|\n)Tests:[^\n]*/)) tests = substr($0, RSTART, RLENGTH)
    if (match($0, /(^|\n)Depends:[^\n]*/)) depends = substr($0, RSTART, RLENGTH)
    sub(/.*Tests: */, "", tests); sub(/.*Depends: */, "", depends)
    if (tests != "") print tests "|" depends }' "$tests_dir/control")
[[ -n $stanzas ]] || fail "no test in $tests_dir/control"

failures=()
while IFS='|' read -r tests depends; do
    mapfile -t named < <(tr ',' '\n' <<<"$depends" | sed 's/[|(].*//; s/^ *//; s/ *$//' | grep .)
    declare -A brought=()
    wanted=()
    for package in "${named[@]}"; do
        brought[$package]=1
        printf '%s\n' "${own_packages[@]}" | grep -qxF "$package" || wanted+=("$package")
    done
    if ((${#wanted[@]} > 0)); then
        while read -r package; do brought[$package]=1; done < <(with_dependencies "${wanted[@]}")
    fi
    for test_name in $(tr ',' ' ' <<<"$tests"); do
        while read -r program; do
            package=$(owner_of "$program")
            if [[ -z $package ]]; then
                failures+=("$test_name runs $program, which no package owns")
            elif [[ -z ${brought[$package]:-} && -z ${base_system[$package]:-} ]]; then
                failures+=("$test_name runs $program of $package, which its Depends ($depends) do not bring")
            else
                echo "ok: $test_name runs $program of $package"
            fi
        done < <(programs_of "$tests_dir/$test_name")
    done
    unset brought
done <<<"$stanzas"
((${#failures[@]} == 0)) || fail "$(printf '\n  %s' "${failures[@]}")"
echo "every debian/tests test runs only programs that its Depends bring"
