#!/usr/bin/env bash
# Runs every benchmark of the game in the build folder and ends with one table of the figures
# that have goals, the endless frame's line last.
#
# usage: bench.sh BUILD_DIR   (the folder that holds the game, its assets and the benchmarks)
set -euo pipefail
build_dir=$1
scripts=$(cd "$(dirname "$0")" && pwd)
cd "$build_dir"
results=$(mktemp)
idle=$(mktemp)
startup=$(mktemp)
frame=$(mktemp)
intervals=$(mktemp)
keys=$(mktemp)
web=$(mktemp)
trap 'rm -f "$results" "$idle" "$startup" "$frame" "$intervals" "$keys" "$web"' EXIT

./kelvara_bench --benchmark_out="$results" --benchmark_out_format=csv
bash "$scripts/idle_cpu.sh" ./kelvara ./kelvara_present_loop | tee "$idle"
bash "$scripts/frame_intervals.sh" ./kelvara_frame_intervals ./kelvara_plain_loop | tee "$intervals"
if [[ -x ./kelvara_key_to_screen ]]; then
    bash "$scripts/key_to_screen.sh" ./kelvara_key_to_screen ./kelvara ./kelvara_plain_loop |
        tee "$keys"
fi
bash "$scripts/first_frame.sh" ./kelvara_first_frame ./kelvara ./kelvara_present_loop |
    tee "$startup"
./kelvara_frame_bench | tee "$frame"
# The web build (make web, in build-web/ beside this folder), in Chromium.
/usr/bin/python3 "$scripts/../bench/web_bench.py" "$scripts/../build-web" \
    "$(sed -n 's/^endless worst frame: \([0-9.]*\) ms.*/\1/p' "$frame")" | tee "$web"

# The median wall time of one Google Benchmark, in milliseconds.
median_ms() {
    awk -F, -v name="\"$1/repeats:5_median\"" '$1 == name { printf "%.2f", $3 }' "$results"
}
# From idle_cpu.sh's row of a program: its share of a core or peak memory.
idle_share() { sed -n "s/^$1 *\([0-9.]*\) % of a core.*/\1/p" "$idle"; }
idle_peak() { sed -n "s/^$1 .*peak RSS *\([0-9]*\) MB.*/\1/p" "$idle"; }
# From frame_intervals.sh's line of a loop: the spread of its present intervals (99th less
# 1st percentile), in milliseconds.
spread() { sed -n "s|^$1 present intervals.*, spread \([0-9.]*\) ms.*|\1|p" "$intervals"; }
# A loop's spread beside the plain loop's: the difference and the ratio.
spread_beside_plain() {
    awk -v game="$(spread "$1")" -v plain="$(spread "plain loop")" 'BEGIN {
        printf "%.2f ms (plain %.2f): %+.2f ms, %.1fx", game, plain, game - plain,
            (plain > 0 ? game / plain : 0) }'
}
# From key_to_screen.sh's line of a loop: its mean or 90th percentile delay, in milliseconds.
key_delay() { sed -n "s|^$1 key to screen.* $2 \([0-9.]*\) ms.*|\1|p" "$keys"; }
key_delay_beside_plain() {
    awk -v game="$(key_delay "pause menu" "$1")" -v plain="$(key_delay "plain loop" "$1")" \
        'BEGIN { printf "%.2f ms (plain %.2f): %+.2f ms, %.2fx", game, plain, game - plain,
            (plain > 0 ? game / plain : 0) }'
}
# From first_frame.sh's line of a program: its median start-up in milliseconds.
startup_median() { sed -n "s|^$1 first frame.*median \([0-9]*\)\$|\1|p" "$startup"; }

echo
echo "Kelvara on $(nproc) cores of $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
printf '%-44s %-34s %s\n' "figure" "measured" "goal"
printf '%-44s %-34s %s\n' "endless worst frame / floor" \
    "$(sed -n 's/^endless worst frame: \(.*\), floor: \(.*\), ratio: \(.*\)$/\1 \/ \2, ratio \3/p' "$frame")" \
    "ratio 2.5 or less"
printf '%-44s %-34s %s\n' "main-menu frame" "$(median_ms BM_MainMenuFrame) ms" "-"
printf '%-44s %-34s %s\n' "pause-menu frame" "$(median_ms BM_PauseMenuFrame) ms" "-"
printf '%-44s %-34s %s\n' "return to the main menu (rebuild)" "$(median_ms BM_ReturnToMainMenu) ms" \
    "under 8 ms"
printf '%-44s %-34s %s\n' "start-up to the first frame (Xvfb)" \
    "$(startup_median ./kelvara) ms (floor $(startup_median ./kelvara_present_loop) ms)" \
    "under 200 ms"
printf '%-44s %-34s %s\n' "idle main menu, share of a core" \
    "$(idle_share "idle main menu") % (floor $(idle_share "empty present loop") %)" \
    "under 5 %, within 3x the floor"
printf '%-44s %-34s %s\n' "present interval spread (p99 - p1), main menu" \
    "$(spread_beside_plain "main menu")" "within the plain loop's + 0.5 ms"
printf '%-44s %-34s %s\n' "present interval spread, endless game" \
    "$(spread_beside_plain "endless game")" "within the plain loop's + 0.5 ms"
printf '%-44s %-34s %s\n' "  the frame clock alone: this machine's floor" \
    "$(spread "bare frame clock") ms" "-"
if [[ -s "$keys" ]]; then
    printf '%-44s %-34s %s\n' "key to screen (pause menu focus), mean" \
        "$(key_delay_beside_plain mean)" "within the plain loop's + 1 ms"
    printf '%-44s %-34s %s\n' "key to screen, 90th percentile" \
        "$(key_delay_beside_plain "90th percentile")" "within the plain loop's + 2 ms"
fi
printf '%-44s %-34s %s\n' "idle main menu, peak resident memory" \
    "$(idle_peak "idle main menu") MB" "-"
if [[ -x ./tests/soak/kelvara_soak ]]; then
    soak_peak=$(/usr/bin/time -f '%M' ./tests/soak/kelvara_soak --frames 20000 --seed 1 2>&1 >/dev/null |
        tail -n 1)
    printf '%-44s %-34s %s\n' "soak (20,000 frames), peak resident memory" \
        "$((soak_peak / 1024)) MB" "under 120 MB"
fi
printf '%-44s %-34s %s\n' "web: first frame at 20 Mbit/s, 40 ms" \
    "$(sed -n 's/^web first frame[^:]*: \(.*\)$/\1/p' "$web")" "under 2 s, about 1 MB"
printf '%-44s %-34s %s\n' "web: endless worst frame, browser / native" \
    "$(sed -n 's/^web endless worst frame: \(.*\)$/\1/p' "$web")" "-"
tail -n 1 "$frame"
