#!/usr/bin/env bash
# Runs fuzz targets one after another (or side by side) and prints, per target, the runs, executions per second,
# coverage reached and faults found. Fails when any target found a crash, a leak, an input
# taking over 2 s of processor time, one never returning (over 20 s), a memory blow-up or a
# sanitizer report; the input is then kept in
# fuzz/regressions/<target>/, where the ordinary test suite replays it, and its path is printed
# last, to be copied out of a clone that is thrown away.
#   fuzz/run.sh BUILD_DIR SECONDS WORK_DIR [TARGET...]   (no TARGET: every one of fuzz/targets)
# FUZZ_NICE=1 runs each target at a low priority, for long runs on a shared machine.
# Each target starts from its seeds in fuzz/corpus/<target>/ and grows its working corpus in
# WORK_DIR/<target>/, which a longer run can reuse; nothing there belongs in the repository.
set -euo pipefail
build_dir=$1
seconds=$2
work_dir=$3
shift 3
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"

# The targets and the largest input each is given, from their list.
declare -A max_len=()
all_targets=()
while read -r name largest; do
    [[ $name =~ ^[a-z] ]] || continue
    max_len[$name]=$largest
    all_targets+=("$name")
done <"$fuzz_dir/targets"
[[ $# -gt 0 ]] || set -- "${all_targets[@]}"
for target in "$@"; do
    if [[ -z ${max_len[$target]:-} ]]; then
        echo "no fuzz target $target in $fuzz_dir/targets" >&2
        exit 2
    fi
done

# The last coverage line libFuzzer printed: "cov: N ft: M" (edges and features reached).
# Both print nothing when the log has no such line (a target that crashed at once).
coverage_of() {
    { grep -oE 'cov: [0-9]+ ft: [0-9]+' "$1" || true; } | tail -1 |
        awk '{print $2 " edges, " $4 " features"}'
}

stat_of() {
    { grep -E "^stat::$2:" "$1" || true; } | awk '{print $2}'
}

priority=()
[[ ${FUZZ_NICE:-0} == 1 ]] && priority=(nice -n 10)

# One target's run; its summary line goes to WORK_DIR/<target>.summary, and a failure leaves
# WORK_DIR/<target>.failed beside it, and the paths of the inputs it kept in
# WORK_DIR/<target>.kept.
run_target() {
    local target=$1
    local corpus="$work_dir/$target"
    local findings="$fuzz_dir/regressions/$target"
    local log="$work_dir/$target.log"
    mkdir -p "$corpus" "$findings"
    rm -f "$work_dir/$target.failed" "$work_dir/$target.kept"
    cp -n "$fuzz_dir/corpus/$target"/* "$corpus/"
    local before
    before=$(find "$findings" -type f | sort)
    echo "== $target: $seconds s, corpus $corpus, log $log"
    local status=0
    ${priority[@]+"${priority[@]}"} "$build_dir/${target}_fuzz" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -max_len="${max_len[$target]}" -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    comm -13 <(echo "$before") <(find "$findings" -type f | sort) >"$work_dir/$target.kept"
    local found
    found=$(grep -c . "$work_dir/$target.kept" || true)
    local line
    line="$target: $(stat_of "$log" number_of_executed_units) runs,"
    line+=" $(stat_of "$log" average_exec_per_sec) exec/s, coverage $(coverage_of "$log"),"
    line+=" corpus $(find "$corpus" -type f | wc -l) inputs, $found faults"
    if [[ $status -ne 0 || $found -ne 0 ]]; then
        touch "$work_dir/$target.failed"
        line+=" (exit status $status)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|ALARM|.*runtime error)' "$log" | head -5 || true
        tail -n 3 "$log"
    fi
    echo "$line" >"$work_dir/$target.summary"
}

# FUZZ_PARALLEL=1 runs the targets side by side: a smoke run then takes the time of one target.
# The per-input limit counts the target's own processor time, so sharing the cores makes no
# input look slow.
if [[ ${FUZZ_PARALLEL:-0} == 1 ]]; then
    for target in "$@"; do
        run_target "$target" &
    done
    wait
else
    for target in "$@"; do
        run_target "$target"
    done
fi

echo "== fuzzing summary"
failed=0
for target in "$@"; do
    if [[ -e "$work_dir/$target.summary" ]]; then
        cat "$work_dir/$target.summary"
    else
        echo "$target: no result, see $work_dir/$target.log"
        failed=1
    fi
    [[ -e "$work_dir/$target.failed" ]] && failed=1
done

# Last, where whoever ran this sees them: the inputs to copy out before the clone goes.
kept=()
for target in "$@"; do
    [[ -s "$work_dir/$target.kept" ]] && mapfile -t -O "${#kept[@]}" kept <"$work_dir/$target.kept"
done
if [[ ${#kept[@]} -gt 0 ]]; then
    echo "== failing inputs kept:"
    printf '%s\n' "${kept[@]}"
fi
exit "$failed"
