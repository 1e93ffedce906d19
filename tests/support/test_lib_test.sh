#!/usr/bin/env bash
# The shell tests' library, tried on its own: every shell test passes or fails through it, so a
# helper that breaks could make them all pass. Each check sources it in a subshell of its own
# and reads what that subshell printed and how it ended; this script uses none of the library
# itself, which is what is on trial.
#   test_lib_test.sh
set -euo pipefail
library=$(cd "$(dirname "$0")" && pwd)/test_lib.sh

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cleanups run on exit, the latest added first, and the last of them removes $scratch; after a
# failure as after a pass. Each case: how the subshell ends, then the status and the standard
# error that ending gives.
cases=("true|0|" "fail stopped|1|FAIL: stopped")
for each in "${cases[@]}"; do
    IFS='|' read -r ending expected_status expected_err <<<"$each"
    status=0
    said=$(
        exec 2>"$work/err"
        # shellcheck source=test_lib.sh
        source "$library"
        when_finished echo first
        when_finished echo second
        [[ -d $scratch ]] && echo "$scratch"
        $ending
    ) || status=$?
    [[ $status == "$expected_status" && $(cat "$work/err") == "$expected_err" ]] ||
        fail "'$ending' ended with status $status, saying: $(cat "$work/err")"
    mapfile -t lines <<<"$said"
    [[ ${#lines[@]} -eq 3 && ${lines[1]} == second && ${lines[2]} == first ]] ||
        fail "cleanups after '$ending' were not run latest first: $said"
    [[ ! -e ${lines[0]} ]] || fail "\$scratch (${lines[0]}) is left after '$ending'"
done

# poll gives up, failing, once its wait runs out; a check that holds on a later try passes. A
# poll that never gave up would hold this test until its registration's timeout.
status=0
(
    # shellcheck source=test_lib.sh
    source "$library"
    wait_seconds=1 poll false
) || status=$?
((status == 1)) || fail "poll of a check that never holds ended with status $status"
tries=$(
    # shellcheck source=test_lib.sh
    source "$library"
    tries=0
    # shellcheck disable=SC2317 # poll calls it
    third_try() { ((++tries >= 3)); }
    poll third_try
    echo "$tries"
)
[[ $tries == 3 ]] || fail "poll of a check that holds on its third try ended after $tries"

# wait_for fails with its reason.
status=0
(
    exec 2>"$work/err"
    # shellcheck source=test_lib.sh
    source "$library"
    wait_seconds=1 wait_for "the sign never came" false
) || status=$?
[[ $status -eq 1 && $(cat "$work/err") == "FAIL: the sign never came"* ]] ||
    fail "wait_for ended with status $status, saying: $(cat "$work/err")"

# A game's end is reported with its own status, and check_clean_exit passes only status 0.
cat >"$work/game" <<'GAME'
#!/bin/sh
exit "$END_WITH"
GAME
chmod +x "$work/game"
for end in 0 3; do
    status=0
    said=$(
        exec 2>"$work/err"
        # shellcheck source=test_lib.sh
        source "$library"
        start_game "$work/game" END_WITH="$end"
        wait_for_game_exit
        echo "$game_status"
        check_clean_exit
    ) || status=$?
    [[ $said == "$end" ]] || fail "a game that ended with $end was reported as '$said'"
    if ((end == 0)); then
        ((status == 0)) || fail "check_clean_exit failed a clean end: $(cat "$work/err")"
    else
        [[ $status -eq 1 && $(cat "$work/err") == "FAIL: exit status 3;"* ]] ||
            fail "check_clean_exit let an end with status 3 pass: $(cat "$work/err")"
    fi
done
# sound_heard holds for a tone played into the private server's sink, and not for the sink's
# silence.
said=$(
    exec 2>"$work/err"
    # shellcheck source=test_lib.sh
    source "$library"
    start_sound_server pulseaudio
    if sound_heard; then echo "silence heard"; fi
    sox -n -r 44100 -c 2 -b 16 "$scratch/tone.wav" synth 30 sine 440 vol 0.1
    paplay "$scratch/tone.wav" &
    started $!
    wait_seconds=10 poll sound_heard || echo "tone not heard (RMS $rms)"
) || fail "the sound check failed: $(cat "$work/err")"
[[ -z $said ]] || fail "sound_heard: $said"
echo "ok"
