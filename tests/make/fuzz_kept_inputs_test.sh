#!/usr/bin/env bash
# A fuzz run that fails names every input it kept, last, by a path that can be copied out of a
# clone about to be thrown away. The targets are stand-ins that fail at once, keeping one input
# each, so that fuzz/run.sh itself is what is tried; it runs from a copy, so the inputs land in
# the copy's regressions/ and never in the source tree's.
#   fuzz_kept_inputs_test.sh SOURCE_DIR
source_dir=$(cd "$1" && pwd)
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

mkdir -p "$scratch/fuzz" "$scratch/build" "$scratch/work"
cp "$source_dir/fuzz/run.sh" "$source_dir/fuzz/targets" "$scratch/fuzz/"
expected=()
while read -r target _; do
    [[ $target =~ ^[a-z] ]] || continue
    mkdir -p "$scratch/fuzz/corpus/$target"
    echo seed >"$scratch/fuzz/corpus/$target/seed"
    # As libFuzzer does after a crash: the input written under the artifact prefix, and no stats.
    cat >"$scratch/build/${target}_fuzz" <<'TARGET'
#!/bin/sh
for argument; do
    case $argument in -artifact_prefix=*) prefix=${argument#-artifact_prefix=} ;; esac
done
echo "==1==ERROR: AddressSanitizer: stand-in crash" >&2
echo input >"${prefix}crash-0123abcd"
exit 1
TARGET
    chmod +x "$scratch/build/${target}_fuzz"
    expected+=("$scratch/fuzz/regressions/$target/crash-0123abcd")
done <"$source_dir/fuzz/targets"

if bash "$scratch/fuzz/run.sh" "$scratch/build" 1 "$scratch/work" >"$scratch/out" 2>&1; then
    fail "a run whose targets crashed passed: $(cat "$scratch/out")"
fi
last_lines=$(tail -n "${#expected[@]}" "$scratch/out")
[[ $last_lines == "$(printf '%s\n' "${expected[@]}")" ]] ||
    fail "the run does not end with the kept inputs' paths: $(cat "$scratch/out")"
for input in "${expected[@]}"; do
    [[ -f $input ]] || fail "$input is named but not there"
done
