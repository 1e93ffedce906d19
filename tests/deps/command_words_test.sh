#!/usr/bin/env bash
# command_words.py, which the package checks read every script's programs through, finds the
# programs that scripts run, in a table of small scripts: a program run by another (env, sudo,
# xargs, timeout, nice) counts, quoted text, here-documents and a function's own name do not.
#   command_words_test.sh
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
words_of() {
    printf '%s\n' "$1" >"$scratch/script.sh"
    python3 "$(dirname "$0")/command_words.py" "$scratch/script.sh" | paste -sd ' '
}

# script | the words it runs, sorted (the runners themselves are not among them)
# shellcheck disable=SC2016 # the scripts' own expansions, never this one's
cases=(
    'git ls-files -z | xargs -0 clang-format --dry-run|clang-format git'
    'find . -name "*.sh" -print0 | xargs -0 -n 1 shellcheck|find shellcheck'
    'sudo -u nobody env LC_ALL=C timeout 5 nice -n 10 sort <in|sort'
    'echo "grep is quoted" && cat <<EOF
sed in a here-document
EOF|cat echo'
    'tidy() { rm -f "$1"; }
tidy x; out=$(date +%s)|date rm'
)
failures=()
for each in "${cases[@]}"; do
    script=${each%|*}
    expected=$(tr ' ' '\n' <<<"${each##*|}" | sort | paste -sd ' ')
    found=$(words_of "$script")
    if [[ $found == "$expected" ]]; then
        echo "ok: $expected"
    else
        failures+=("'$script' runs '$found', not '$expected'")
    fi
done
((${#failures[@]} == 0)) || fail "$(printf '\n  %s' "${failures[@]}")"
