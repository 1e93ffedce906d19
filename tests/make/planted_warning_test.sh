#!/usr/bin/env bash
# A warning stops the build of every preset where code is changed and tested, and only prints
# in the game preset a player builds with. A file with an unused variable, in a small library
# of its own built with our warning flags, as each preset sets them (cmake's own reading of
# CMakePresets.json). And every target of the build folder this test runs from, the game's
# own among them, compiles with those flags: a file that warns only under -Wall, one only
# under -Wextra and one only under -Wpedantic, each compiled with each target's own command
# (compile_commands.json), fails there when the folder makes warnings errors, and warns when not.
#   planted_warning_test.sh SOURCE_DIR CXX_COMPILER BUILD_DIR
source_dir=$(cd "$1" && pwd)
compiler=$2
build_dir=$(cd "$3" && pwd)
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

# One compile command of each target, as "TARGET<tab>FOLDER<tab>COMMAND" with the file it
# compiles and its output replaced by PLANTED_FILE: the precompiled headers' own commands aside.
target_commands() {
    python3 - "$build_dir/compile_commands.json" <<'EOF_PYTHON'
import json, re, sys
seen = set()
for entry in json.load(open(sys.argv[1])):
    compiled = re.search(r" -o (\S*CMakeFiles/([^ ]*)\.dir/\S*\.o) -c \S+$", entry["command"])
    if compiled and compiled.group(2) not in seen and not entry["file"].endswith(".hxx.cxx"):
        seen.add(compiled.group(2))
        command = entry["command"][:compiled.start()] + " -fsyntax-only PLANTED_FILE"
        print(compiled.group(2), entry["directory"], command, sep="\t")
EOF_PYTHON
}
# The warnings each planted file gives, by the option that turns it on.
printf 'int snow_spawn() {\n    int unused = 3;\n    return 600;\n}\n' >"$scratch/all.cpp"
printf 'int snow_spawn(int unused) {\n    return 600;\n}\n' >"$scratch/extra.cpp"
printf 'struct Snow {\n    int flakes[0];\n};\n' >"$scratch/pedantic.cpp"
declare -A warning_of=([all]=unused-variable [extra]=unused-parameter [pedantic]=pedantic)

werror=$(sed -n 's/^KELVARA_WERROR:BOOL=//p' "$build_dir/CMakeCache.txt")
targets=0
while IFS=$'\t' read -r target folder command; do
    targets=$((targets + 1))
    for planted in all extra pedantic; do
        out=$scratch/$target.$planted.out
        status=0
        (cd "$folder" && bash -c "${command/PLANTED_FILE/$scratch/$planted.cpp}") >"$out" 2>&1 ||
            status=$?
        if [[ $werror == ON ]]; then
            [[ $status -ne 0 ]] || fail "$target compiles a file that warns under -W$planted: $(cat "$out")"
            grep -qF "[-Werror=${warning_of[$planted]}]" "$out" ||
                fail "$target did not stop on the -W$planted warning: $(cat "$out")"
        else
            [[ $status -eq 0 ]] || fail "a -W$planted warning stops $target: $(cat "$out")"
            grep -qF "[-W${warning_of[$planted]}]" "$out" ||
                fail "$target does not warn under -W$planted: $(cat "$out")"
        fi
    done
done < <(target_commands)
((targets > 0)) || fail "no compile command in $build_dir/compile_commands.json"
echo "all $targets targets of $build_dir warn under -Wall, -Wextra and -Wpedantic (errors: $werror)"
