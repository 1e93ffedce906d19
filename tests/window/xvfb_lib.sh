# Shared by the real-window tests: starts a private Xvfb and the game, and on exit ends
# exactly the processes it started, by their ids.
set -euo pipefail

started_pids=()
xvfb_log=$(mktemp)

stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -f "$xvfb_log"
}
trap stop_started EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a display number it picks itself (-displayfd), then exports DISPLAY. Any
# arguments go to Xvfb. The pointer is parked in the screen's top-left corner, clear of every
# button of the game's window wherever it is placed: the menus' focus follows the pointer, so
# it starts there only when a test moves it there. -noreset keeps the parked pointer: without
# it the server starts afresh, pointer in the middle, when its last client (xdotool) leaves.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset "$@" 3>"$fifo" 2>"$xvfb_log" &
    started_pids+=($!)
    local display_number
    read -r -t 20 display_number <"$fifo" || fail "Xvfb did not start: $(cat "$xvfb_log")"
    rm -f "$fifo"
    export DISPLAY=":$display_number"
    xdotool mousemove 0 0 || fail "could not park the pointer on $DISPLAY"
}

# Starts the game with stdout and stderr going to the given files; sets game_pid.
start_game() {
    local game=$1 out=$2 err=$3
    "$game" >"$out" 2>"$err" &
    game_pid=$!
    started_pids+=("$game_pid")
}

# Runs the check (a command and its arguments) until it succeeds, for at most the given
# number of seconds; returns non-zero when it never did. Each try that fails waits a tenth of
# a second: the game draws a frame every sixtieth.
poll_until() {
    local seconds=$1
    shift
    local deadline=$((${EPOCHREALTIME/./} + seconds * 1000000))
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.1
    done
}

# Whether the game has printed this whole line to the file.
printed_to() {
    grep -qxF "$2" "$1"
}

visible_window() {
    window_id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$window_id" ]]
}

# Prints the id of the game's visible window once it is mapped.
wait_for_window() {
    local title=$1 window_id=""
    poll_until 10 visible_window "$title" || fail "no window titled '$title' appeared"
    echo "$window_id"
}

# Drops one pid, matched whole, from the processes to end on exit.
forget_pid() {
    local gone=$1 pid kept=()
    for pid in "${started_pids[@]}"; do
        [[ "$pid" == "$gone" ]] || kept+=("$pid")
    done
    started_pids=("${kept[@]}")
}

game_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# Waits up to 20 s for the game to end; sets game_status.
wait_for_game_exit() {
    poll_until 20 game_ended || fail "the game did not end"
    game_status=0
    wait "$game_pid" || game_status=$?
    forget_pid "$game_pid"
}

# The usual start of a window test: a private Xvfb, the game with its output in temporary
# files ($out, $err), a file for screenshots ($shot), and the id of its window ($window). A
# second argument names a step to take on the display before the game starts (for example
# start_window_manager).
open_game_window() {
    out=$(mktemp)
    err=$(mktemp)
    shot=$(mktemp --suffix=.png)
    trap 'rm -f "$out" "$err" "$shot"; stop_started' EXIT
    start_xvfb
    if (($# > 1)); then
        "$2"
    fi
    start_game "$1" "$out" "$err"
    window=$(wait_for_window "Kelvara - vAlpha 1.3.1a")
}

# Starts openbox on the private display and waits until it has taken charge of the screen:
# bare Xvfb has no window manager, and then an X window keeps its size whatever SDL reports.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    started_pids+=($!)
    poll_until 10 window_manager_running || fail "openbox did not take charge of the screen"
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# The checks below read the game's window and output as open_game_window leaves them.

# A screenshot of the game's window in $shot.
shoot() { import -window "$window" "$shot" 2>/dev/null; }

# Whether a button box (left top) shows its red outline and black fill.
box_drawn_at() {
    local left=$1 top=$2 format
    format="%[hex:u.p{$left,$top}] %[hex:u.p{$((left + 2)),$((top + 2))}]"
    shoot || return 1
    [[ "$(convert "$shot" -format "$format" info:)" == "FF0000 000000" ]]
}

# Whether the pixel (x y) no longer shows a button's red outline.
box_gone_at() {
    shoot || return 1
    [[ "$(convert "$shot" -format "%[hex:u.p{$1,$2}]" info:)" != "FF0000" ]]
}

# Whether white text covers more than a hundredth of an area (WIDTHxHEIGHT+LEFT+TOP).
text_shown_in() {
    shoot || return 1
    local share
    share=$(convert "$shot" -crop "$1" -colorspace gray -threshold 90% -format "%[fx:mean]" info:)
    awk -v share="$share" 'BEGIN { exit !(share > 0.01) }'
}

# Waits up to ten seconds for a check (a command and its arguments) to hold; fails with the
# reason given first, the window's geometry and what the game printed.
wait_for() {
    local what=$1
    shift
    poll_until 10 "$@" ||
        fail "$what; window: $(xdotool getwindowgeometry "$window" 2>/dev/null | tr '\n' ' ');" \
            "stdout: $(cat "$out")"
}

# Whether the game has printed this whole line.
printed() { printed_to "$out" "$1"; }

# A left click at (x y) in the window.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Whether the window's geometry is this size (WIDTHxHEIGHT), as the X server has it.
size_is() {
    [[ "$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')" == "$1" ]]
}

# How many lines F7 has printed so far.
track_lines() { grep -c '^current track: ' "$out" || true; }
track_lines_reach() { (($(track_lines) >= $1)); }

# Waits until the game has handled every event sent to it so far and presented a frame drawn
# after them. F7 prints a line in every state and changes nothing: events are handled in
# order, so its line says those before it were handled in that frame's event pass, and a
# second press, sent after that line, is read only in a later frame, once that one is shown.
wait_until_handled() {
    local before
    before=$(track_lines)
    xdotool key F7
    wait_for "the game did not handle F7 ($1)" track_lines_reach $((before + 1))
    xdotool key F7
    wait_for "the game did not handle a second F7 ($1)" track_lines_reach $((before + 2))
}

# The lines the game printed, less those that F7 asked for.
lines_not_from_f7() { grep -vc '^current track: ' "$out" || true; }
