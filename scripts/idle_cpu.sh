#!/usr/bin/env bash
# What the game costs while it waits on its main menu, measured under a private Xvfb: the
# game's share of one core over a few seconds (user and system time from /proc/PID/stat), and
# the same for an empty 60 fps present loop as the floor no drawing can go below. Also prints
# each program's peak resident memory.
#
# usage: idle_cpu.sh GAME PRESENT_LOOP   (run in the folder that holds the game's assets)
# IDLE_CPU_SECONDS sets the measuring time (5 s); SDL's own variables, such as
# SDL_FRAMEBUFFER_ACCELERATION, pass through to both programs.
# shellcheck source=../tests/support/test_lib.sh
source "$(dirname "$0")/../tests/support/test_lib.sh"
game=$1
present_loop=$2
seconds=${IDLE_CPU_SECONDS:-5}
settle_seconds=1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
clock_ticks=$(getconf CLK_TCK)

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# User plus system time of a process in clock ticks. The fields are counted after the
# command name's closing parenthesis, since the name itself may hold spaces.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    awk '{ print $12 + $13 }' <<<"${stat##*) }"
}

peak_rss_mb() {
    awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"
}

# Starts a program, waits for its first output line, lets it settle, and measures it; sets
# share (per cent of a core) and peak_mb.
measure() {
    local program=$1 ticks_before ticks_after ms_before ms_after
    start_game "$program"
    for _ in $(seq 1 2000); do
        [[ -s "$out" ]] && break
        kill -0 "$game_pid" 2>/dev/null || fail "$program ended early: $(cat "$err")"
        sleep 0.01
    done
    [[ -s "$out" ]] || fail "$program printed nothing within 20 s"
    sleep "$settle_seconds"
    ticks_before=$(cpu_ticks "$game_pid")
    ms_before=$(now_ms)
    sleep "$seconds"
    ticks_after=$(cpu_ticks "$game_pid")
    ms_after=$(now_ms)
    peak_mb=$(peak_rss_mb "$game_pid")
    share=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$clock_ticks" \
        -v ms=$((ms_after - ms_before)) 'BEGIN { printf "%.1f", 100 * t / hz / (ms / 1000) }')
    stop_process "$game_pid"
}

report() {
    printf '%-22s %5s %% of a core   peak RSS %4s MB\n' "$1" "$share" "$peak_mb"
}

start_xvfb
echo "Idle CPU over ${seconds} s under Xvfb${SDL_FRAMEBUFFER_ACCELERATION+ (SDL_FRAMEBUFFER_ACCELERATION=$SDL_FRAMEBUFFER_ACCELERATION)}:"
measure "$game"
game_share=$share
report "idle main menu"
measure "$present_loop"
floor_share=$share
report "empty present loop"
awk -v g="$game_share" -v f="$floor_share" \
    'BEGIN { if (f > 0) printf "%-22s %5.1f x the floor\n", "idle main menu", g / f }'
