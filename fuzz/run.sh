#!/usr/bin/env bash
# Runs fuzz targets one after another and prints, per target, the runs, executions per second,
# coverage reached and faults found. Fails when any target found a crash, a leak, an input
# taking over 2 s of processor time, one never returning (over 20 s), a memory blow-up or a
# sanitizer report; the input is then kept in
# fuzz/regressions/<target>/, where the ordinary test suite replays it.
#   fuzz/run.sh BUILD_DIR SECONDS WORK_DIR TARGET...
# FUZZ_NICE=1 runs each target at a low priority, for long runs on a shared machine.
# Each target starts from its seeds in fuzz/corpus/<target>/ and grows its working corpus in
# WORK_DIR/<target>/, which a longer run can reuse; nothing there belongs in the repository.
set -euo pipefail
build_dir=$1
seconds=$2
work_dir=$3
shift 3
fuzz_dir="$(cd "$(dirname "$0")" && pwd)"

# The largest input each target is given: the seeds' sizes and a little room to grow.
declare -A max_len=([png]=4096 [font]=16384 [wav]=4096)

# The last coverage line libFuzzer printed: "cov: N ft: M" (edges and features reached).
coverage_of() {
    grep -oE 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -1 | awk '{print $2 " edges, " $4 " features"}'
}

stat_of() {
    grep -E "^stat::$2:" "$1" | awk '{print $2}'
}

priority=()
[[ ${FUZZ_NICE:-0} == 1 ]] && priority=(nice -n 10)

summary=()
failed=0
for target in "$@"; do
    corpus="$work_dir/$target"
    findings="$fuzz_dir/regressions/$target"
    log="$work_dir/$target.log"
    mkdir -p "$corpus" "$findings"
    cp -n "$fuzz_dir/corpus/$target"/* "$corpus/"
    before=$(find "$findings" -type f | wc -l)
    echo "== $target: $seconds s, corpus $corpus, log $log"
    status=0
    ${priority[@]+"${priority[@]}"} "$build_dir/${target}_fuzz" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -max_len="${max_len[$target]}" -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    found=$(($(find "$findings" -type f | wc -l) - before))
    line="$target: $(stat_of "$log" number_of_executed_units) runs,"
    line+=" $(stat_of "$log" average_exec_per_sec) exec/s, coverage $(coverage_of "$log"),"
    line+=" corpus $(find "$corpus" -type f | wc -l) inputs, $found faults"
    if [[ $status -ne 0 || $found -ne 0 ]]; then
        failed=1
        line+=" (exit status $status)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|ALARM|.*runtime error)' "$log" | head -5 || true
        tail -n 3 "$log"
    fi
    summary+=("$line")
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
