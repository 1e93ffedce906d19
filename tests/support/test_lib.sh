# shellcheck shell=bash
# shellcheck disable=SC2119,SC2120 # the starters take optional arguments of their own
# The shell tests' one library: cleanups, one wait, the starters of every process a test
# needs, and the checks that read the game's window. A test sources it first and sets no trap:
#
#   source "$(dirname "$0")/../support/test_lib.sh"
#   open_game_window "$1"             # a private Xvfb and the game; $window, $out, $err
#   wait_for "the menu did not show" button_drawn main "Endless Mode"
#   click_button main Quit
#   wait_for_game_exit                # sets $game_status
#
# fail MESSAGE              prints FAIL: MESSAGE on standard error and exits 1.
# when_finished CMD ARGS    runs the command on exit, pass or fail, the latest added first.
# poll CHECK ARGS           runs the check until it holds, for up to $wait_seconds (30), the
#                           one timeout; wait_for REASON CHECK ARGS fails with the reason.
#                           One long wait may raise it: wait_seconds=90 wait_for ...
# started PID               ends that process on exit, by its id (every starter calls it).
# start_xvfb, start_window_manager, start_weston, start_sound_server, start_game
# $scratch                  a private folder removed on exit; $out and $err hold the game's
#                           standard output and error, $shot the last screenshot.
# Positions come from the game's own layout code through kelvara_layout_positions (named by
# $KELVARA_LAYOUT_TOOL, which the test registration sets), for the window size in
# $window_size: a test that resizes the window sets it. Checks take game coordinates: the
# window's own on X11, placed where the compositor put the window under weston.
set -euo pipefail

# --- failing, cleaning up and waiting ---

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cleanups=()
when_finished() {
    local command
    printf -v command '%q ' "$@"
    cleanups+=("$command")
}
run_cleanups() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
        eval "${cleanups[i]}" || true
    done
    cleanups=()
}
trap run_cleanups EXIT

scratch=$(mktemp -d)
when_finished rm -rf "$scratch"
out=$scratch/out
err=$scratch/err
# Uncompressed: a compressed screenshot of a whole screen takes seconds on a busy machine.
shot=$scratch/shot.ppm
: >"$out"
: >"$err"

wait_seconds=${wait_seconds:-30}
poll() {
    local deadline=$((${EPOCHREALTIME/./} + wait_seconds * 1000000))
    until "$@"; do
        ((${EPOCHREALTIME/./} < deadline)) || return 1
        sleep 0.1
    done
}
wait_for() {
    local reason=$1
    shift
    poll "$@" || fail "$reason$(what_the_game_shows)"
}
what_the_game_shows() {
    if [[ -n ${window:-} ]]; then
        printf '; window: %s' "$(xdotool getwindowgeometry "$window" 2>/dev/null | tr '\n' ' ')"
    fi
    printf '; stdout: %s' "$(tail -n 40 "$out")"
    [[ ! -s $err ]] || printf '; stderr: %s' "$(cat "$err")"
}

# --- processes ---

declare -A running=()
started() {
    running[$1]=1
    when_finished stop_process "$1"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }
# Ends a started process that has not been waited for yet (after that its id may be another's).
stop_process() {
    [[ -n ${running[$1]:-} ]] || return 0
    kill "$1" 2>/dev/null || true
    wait_seconds=10 poll process_gone "$1" || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    unset "running[$1]"
}
# Waits for a started process to end; sets ended_status.
wait_for_end_of() {
    wait_for "process $1 did not end" process_gone "$1"
    ended_status=0
    wait "$1" || ended_status=$?
    unset "running[$1]"
}

# Starts PROGRAM through `env` with ARGS (VAR=value, -u VAR), its output in $out and $err,
# emptied first; sets game_pid.
start_game() {
    local program=$1
    shift
    # Emptied here, before the game starts: a check that reads them then sees no earlier run.
    : >"$out"
    : >"$err"
    env "$@" "$program" >"$out" 2>"$err" &
    game_pid=$!
    started "$game_pid"
}
wait_for_game_exit() {
    wait_for_end_of "$game_pid"
    game_status=$ended_status
}
# The game ended with status 0 and wrote nothing to standard error.
check_clean_exit() {
    [[ "$game_status" -eq 0 ]] || fail "exit status $game_status; stderr: $(cat "$err")"
    [[ ! -s "$err" ]] || fail "unexpected stderr: $(cat "$err")"
}

# What the launcher says when the audio device takes over a second and a half to answer: a
# frozen sound server, or any start on a busy machine. Only the frozen-server test asks for it;
# the others read standard error without it (stderr_of_the_game).
launcher_waiting_line="kelvara: the audio device does not answer yet; waiting up to 10 s for it before starting without sound"
stderr_of_the_game() { grep -vxF "$launcher_waiting_line" "$err" || true; }

# Whether the game printed this whole line (to $out, or to the file given second).
printed() { grep -qxF "$1" "${2:-$out}"; }
printed_times() { [[ $(grep -cxF "$1" "$out") -eq $2 ]]; }

# Lays out the game's asset folders (those that exist) in another folder as real folders of
# symbolic links to the files of the first, so nothing is copied. The links point at the
# build's own files: a test that damages one must remove its link first (rm), never write
# through it.
link_game_assets() {
    local from to=$2 folder
    from=$(cd "$1" && pwd)
    for folder in images font sounds; do
        if [[ -d "$from/$folder" ]]; then
            cp -rs "$from/$folder" "$to/"
        fi
    done
}

# --- the X server, its window manager and the game's window ---

# Xvfb's screen, which a full-screen game and weston's output fill.
screen_size=1600x1000
# Starts Xvfb on a display number it picks itself and exports DISPLAY; ARGS go to Xvfb. The
# pointer is parked in the top-left corner, clear of every button: the menus' focus follows
# it. -noreset keeps it there: otherwise the server starts afresh, pointer in the middle, when
# its last client (xdotool) leaves.
start_xvfb() {
    local fifo display_number
    fifo=$(mktemp -u -p "$scratch")
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -noreset "$@" 3>"$fifo" \
        2>"$scratch/xvfb.log" &
    started $!
    read -r -t "$wait_seconds" display_number <"$fifo" ||
        fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=":$display_number"
    xdotool mousemove 0 0 || fail "could not park the pointer on $DISPLAY"
}

# openbox, once it has taken charge of the screen: without a window manager an X window keeps
# its size whatever SDL asks.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    started $!
    wait_for "openbox did not take charge of the screen" window_manager_running
}
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

visible_window() {
    found_window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$found_window" ]]
}
# Prints the id of the visible window of that title once it is mapped.
wait_for_window() {
    local found_window=""
    wait_for "no window titled '$1' appeared" visible_window "$1"
    echo "$found_window"
}

# The usual start of a window test: a private Xvfb, then the named step (such as
# start_window_manager) if any, then the game; sets $window to its window, titled with the
# build's caption.
open_game_window() {
    start_xvfb
    if (($# > 1)); then
        "$2"
    fi
    start_game "$1"
    window=$(wait_for_window "$(layout_value caption)")
    screen_window=$window
}

# Waits until the game has handled every key and click sent so far and presented a frame
# drawn after them. F7 prints a line in every state and changes nothing: events are handled
# in order, so its line says those before it were handled in that frame's event pass, and a
# second press, sent after that line, is read only in a later frame, once that one is shown.
track_lines() { grep -c '^current track: ' "$out" || true; }
track_lines_reach() { (($(track_lines) >= $1)); }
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

# Whether the window's geometry is this size (WIDTHxHEIGHT), as the X server has it.
size_is() { [[ "$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')" == "$1" ]]; }

# --- the game's layout ---

window_size=1200x800
# The layout's lines for a window size (the current one by default), worked out once.
layout_lines() {
    local size=${1:-$window_size}
    local file=$scratch/layout-$size
    if [[ ! -s $file ]]; then
        "${KELVARA_LAYOUT_TOOL:?names kelvara_layout_positions}" "${size%x*}" "${size#*x}" \
            >"$file" || fail "no layout for $size"
    fi
    cat "$file"
}
# One value of the layout: layout_value caption | ground_line | title [SIZE].
layout_value() { layout_lines "${2:-}" | sed -n "s/^$1 //p"; }
# The labels of a menu's buttons (main, pause, game_over), one a line.
button_labels() {
    local kind menu label
    while read -r kind menu _ _ _ _ label; do
        [[ $kind != button || $menu != "$1" ]] || echo "$label"
    done < <(layout_lines)
}
# "LEFT TOP WIDTH HEIGHT" of a menu's button in the current window size.
button_box() {
    local kind menu left top width height label
    while read -r kind menu left top width height label; do
        if [[ $kind == button && $menu == "$1" && $label == "$2" ]]; then
            echo "$left $top $width $height"
            return 0
        fi
    done < <(layout_lines)
    fail "no button '$2' in the $1 menu at $window_size"
}
button_centre() {
    local left top width height
    read -r left top width height <<<"$(button_box "$@")"
    echo "$((left + width / 2)) $((top + height / 2))"
}
# The line the game prints for a click on a button's centre.
click_line() {
    local left top width height
    read -r left top width height <<<"$(button_box "$@")"
    echo "$2 clicked at ($((left + width / 2)), $((top + height / 2))), rect: [$left, $top, $width, $height]"
}
# The box round all of a menu's buttons as WIDTHxHEIGHT+LEFT+TOP, in game coordinates.
buttons_box() {
    local label left top width height x0="" y0="" x1=0 y1=0
    while read -r label; do
        read -r left top width height <<<"$(button_box "$1" "$label")"
        if [[ -z $x0 ]] || ((left < x0)); then x0=$left; fi
        if [[ -z $y0 ]] || ((top < y0)); then y0=$top; fi
        if ((left + width > x1)); then x1=$((left + width)); fi
        if ((top + height > y1)); then y1=$((top + height)); fi
    done < <(button_labels "$1")
    echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}

# --- what the screen shows ---

# The window the screenshots are taken of, and where the game's picture sits in it.
screen_window=""
origin_x=0
origin_y=0
# Bounded: import waits for ever on a window that goes away while it reads it (a game that
# stops at start-up), and a wait for a picture must end in its own failure.
shoot() { timeout 20 import -window "$screen_window" -depth 8 "$shot" 2>/dev/null; }
# The colours (RRGGBB) of the last screenshot at these game coordinates: X Y X Y ...
colours_at() {
    local format=""
    while (($# >= 2)); do
        format+="%[hex:u.p{$((origin_x + $1)),$((origin_y + $2))}] "
        shift 2
    done
    convert "$shot" -format "${format% }" info:
}
# Whether a button box at (LEFT TOP) shows its red outline and black fill.
box_drawn_at() { shoot && [[ "$(colours_at "$1" "$2" $(($1 + 2)) $(($2 + 2)))" == "FF0000 000000" ]]; }
# Whether the pixel (X Y) no longer shows a button's red outline.
box_gone_at() { shoot && [[ "$(colours_at "$1" "$2")" != "FF0000" ]]; }
button_drawn() {
    local left top _
    read -r left top _ <<<"$(button_box "$1" "$2")"
    box_drawn_at "$left" "$top"
}
button_gone() {
    local left top _
    read -r left top _ <<<"$(button_box "$1" "$2")"
    box_gone_at "$left" "$top"
}
# Whether every button of a menu shows whole: both outline corners, the outline's second
# ring and the black fill inside.
buttons_drawn() {
    local label left top width height points=() expected=""
    while read -r label; do
        read -r left top width height <<<"$(button_box "$1" "$label")"
        points+=("$left" "$top" $((left + width - 1)) $((top + height - 1)))
        points+=($((left + 1)) $((top + 1)) $((left + 2)) $((top + 2)))
        expected+="FF0000 FF0000 FF0000 000000 "
    done < <(button_labels "$1")
    shoot && [[ "$(colours_at "${points[@]}")" == "${expected% }" ]]
}
click_at() {
    local x=$((origin_x + $1)) y=$((origin_y + $2))
    # weston learns where the pointer is from motion alone and has been seen to lose it to the
    # output's corner; a move to where the pointer already is makes no motion, so it first
    # goes a pixel aside.
    xdotool mousemove --window "$screen_window" $((x + 1)) $((y + 1)) \
        mousemove --window "$screen_window" "$x" "$y" click 1
}
# shellcheck disable=SC2046 # the centre's two numbers
click_button() { click_at $(button_centre "$1" "$2"); }

# Whether white text covers more than a hundredth of an area (WIDTHxHEIGHT+LEFT+TOP).
text_shown_in() {
    local share
    shoot || return 1
    share=$(convert "$shot" -crop "$1" -colorspace gray -threshold 90% -format "%[fx:mean]" info:)
    awk -v share="$share" 'BEGIN { exit !(share > 0.01) }'
}

# --- the ball ---

# The box of white in the ten rows above the ground line, where the ball sits: "WIDTH LEFT"
# in game coordinates, or nothing.
ball_span() {
    local ground width=${window_size%x*}
    ground=$(layout_value ground_line)
    shoot || return 1
    convert "$shot" -crop "${width}x10+$origin_x+$((origin_y + ground - 10))" +repage \
        -fill black +opaque white -format "%@" info: 2>/dev/null |
        sed -n 's/^\([0-9]*\)x[0-9]*+\([0-9]*\)+[0-9]*$/\1 \2/p'
}
ball_left_of() {
    local width x
    read -r width x <<<"$(ball_span)"
    [[ -n "$width" && "$width" -gt 0 ]] && ((x + width <= $1))
}
ball_right_of() {
    local width x
    read -r width x <<<"$(ball_span)"
    [[ -n "$width" && "$width" -gt 0 ]] && ((x >= $1))
}
# The widest white run in the 30 rows above the ground line, 30 pixels either side of the
# window's middle, where the ball stands while no key moves it: its width.
ball_width() {
    local ground middle=$((${window_size%x*} / 2))
    ground=$(layout_value ground_line)
    shoot || return 1
    convert "$shot" -crop "60x30+$((origin_x + middle - 30))+$((origin_y + ground - 30))" \
        -colorspace gray -threshold 90% -depth 8 gray:- | od -An -tu1 -v -w60 |
        awk '{ run = 0; for (i = 1; i <= NF; i++) { run = $i > 0 ? run + 1 : 0; if (run > best) best = run } }
             END { print best + 0 }'
}

# Down and Return on the main menu start an endless game, in which a held Right rolls the
# ball from the middle to the right.
check_keyboard_play() {
    local middle=$((${window_size%x*} / 2))
    xdotool key Down
    xdotool key Return
    wait_for "Down and Return did not start an endless game" \
        printed "Entering endless mode, starting music."
    printed "Endless Mode chosen with the keyboard" || fail "no choice line; stdout: $(cat "$out")"
    wait_for "the ball did not show near the middle" ball_left_of $((middle + 40))
    xdotool keydown Right
    wait_for "the ball did not roll right while Right was held" ball_right_of $((middle + 100))
    xdotool keyup Right
}

# --- weston: Wayland and XWayland ---

# Starts Xvfb, then weston on its x11 backend in it (that one has a seat, so xdotool's keys and
# clicks on weston's X window reach the game as a player's would), and waits until weston
# serves its Wayland socket ($weston_socket) and shows its output window ($compositor), which
# fills the screen. ARGS go to weston; with --xwayland, $xwayland_display names the X display
# it serves.
start_weston() {
    command -v weston >/dev/null || fail "weston is not installed (Debian package weston)"
    # Wayland sockets live in the runtime folder, which must be private to its user.
    mkdir -m 700 "$scratch/runtime"
    export XDG_RUNTIME_DIR=$scratch/runtime
    weston_log=$scratch/weston.log
    weston_socket=kelvara-weston
    start_xvfb
    # A config of our own, so nothing of this machine's user changes the desktop. No panel:
    # its launcher in the output's corner starts a terminal when a stray click lands there. No
    # idle time, so the screen never locks while a slow machine runs the test.
    printf '[shell]\npanel-position=none\n' >"$scratch/weston.ini"
    weston --backend=x11-backend.so --use-pixman --config="$scratch/weston.ini" --idle-time=0 \
        --socket="$weston_socket" --width="${screen_size%x*}" --height="${screen_size#*x}" \
        --log="$weston_log" "$@" >/dev/null 2>&1 &
    started $!
    wait_for "weston did not start: $(cat "$weston_log")" weston_ready
    compositor=$(sed -n 's/^.*x11 output .*, window id \([0-9]*\)$/\1/p' "$weston_log")
    screen_window=$compositor
    xdotool windowfocus --sync "$compositor"
    if [[ " $* " == *" --xwayland "* ]]; then
        xwayland_display=$(sed -n 's/^.*xserver listening on display \(:[0-9]*\)$/\1/p' \
            "$weston_log")
        [[ -n "$xwayland_display" ]] || fail "weston serves no X display: $(cat "$weston_log")"
    fi
}
weston_ready() {
    [[ -S "$XDG_RUNTIME_DIR/$weston_socket" ]] && grep -q "x11 output .*, window id" "$weston_log" &&
        grep -q "launching '.*weston-desktop-shell'" "$weston_log"
}

# The game on weston's Wayland socket, or on the X display its XWayland serves, with neither
# display of the test's own environment; waits for the main menu and finds where the
# compositor placed the window.
open_wayland_game() {
    start_weston
    start_game "$1" -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$weston_socket"
    wait_for "the main menu did not show" menu_found
}
open_xwayland_game() {
    start_weston --xwayland
    # XWayland starts its pointer in the middle of its screen, where the full-screen menu has a
    # button: the menu focus follows the pointer, so it is parked in the corner first.
    DISPLAY=$xwayland_display xdotool mousemove 0 0 || fail "could not park XWayland's pointer"
    start_game "$1" -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY="$xwayland_display"
    wait_for "the main menu did not show" menu_found
}

# The box round every pure red pixel of the last screenshot, as WIDTHxHEIGHT+LEFT+TOP: the
# game's button outlines are the only such red.
red_box() { convert "$shot" -fill black +opaque "#FF0000" -format "%@" info: 2>/dev/null; }

# Whether the main menu shows in a base-sized window, its buttons and its title art; sets the
# window's place on the output (origin_x origin_y). Both are needed: for a frame after leaving
# full screen, the compositor shows the window in its old place with the picture of the new
# size, or the other way round.
menu_found() {
    local buttons box
    buttons=$(buttons_box main)
    [[ $buttons =~ ^([0-9]+x[0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no menu box: $buttons"
    local size=${BASH_REMATCH[1]} left=${BASH_REMATCH[2]} top=${BASH_REMATCH[3]}
    shoot || return 1
    box=$(red_box)
    [[ $box =~ ^$size\+([0-9]+)\+([0-9]+)$ ]] || return 1
    left=$((BASH_REMATCH[1] - left))
    top=$((BASH_REMATCH[2] - top))
    title_drawn "$window_size" "$left" "$top" || return 1
    origin_x=$left
    origin_y=$top
}

# The title art's source pixels that show unchanged however it is scaled: opaque, with eight
# neighbours of their own colour, one of each such colour: "x y WIDTH HEIGHT RRGGBB" lines.
title_samples() {
    convert images/title.png -depth 8 txt:- | awk 'NR > 1 {
        split($1, at, /[,:]/); colour[at[1] "," at[2]] = $3; if (at[1] >= w) w = at[1] + 1
        if (at[2] >= h) h = at[2] + 1 }
      END { for (y = 1; y < h - 1; y++) for (x = 1; x < w - 1; x++) {
        c = colour[x "," y]; if (substr(c, 8, 2) != "FF" || c in seen) continue
        same = 1
        for (dy = -1; dy <= 1; dy++) for (dx = -1; dx <= 1; dx++)
          if (colour[(x + dx) "," (y + dy)] != c) same = 0
        if (same) { seen[c] = 1; print x, y, w, h, substr(c, 2, 6) } } }'
}
# Whether the last screenshot shows the title art as the game lays it out in a window of SIZE
# whose top-left corner is at (LEFT TOP) of the screenshot, scaled without smoothing.
title_drawn() {
    local size=$1 left=$2 top=$3 format="" expected=""
    local x y art_width art_height colour title_left title_top title_width title_height
    [[ -s $scratch/title-samples ]] || title_samples >"$scratch/title-samples"
    [[ -s $scratch/title-samples ]] || fail "no sample pixels found in images/title.png"
    read -r title_left title_top title_width title_height <<<"$(layout_value title "$size")"
    while read -r x y art_width art_height colour; do
        format+="%[hex:u.p{$((left + title_left + (2 * x + 1) * title_width / (2 * art_width))),"
        format+="$((top + title_top + (2 * y + 1) * title_height / (2 * art_height)))}] "
        expected+="$colour "
    done <"$scratch/title-samples"
    [[ "$(convert "$shot" -format "$format" info:)" == "$expected" ]]
}
# Whether the main menu fills the whole output from its corner: its buttons and its title.
menu_fills_the_output() {
    shoot && [[ "$(window_size=$screen_size buttons_box main)" == "$(red_box)" ]] &&
        title_drawn "$screen_size" 0 0
}

# F11 fills the output with the menu laid out for it; F11 again gives the base-sized window
# back, wherever the compositor puts it.
check_full_screen_and_back() {
    xdotool key F11
    wait_for "F11 did not lay the menu out over the whole output" menu_fills_the_output
    xdotool key F11
    wait_for "F11 again did not give the window back" menu_found
    # The pointer, which the compositor draws on its output, beside the buttons again wherever
    # the window came back: away from the title and the ball's row.
    xdotool mousemove --window "$compositor" $((origin_x + 100)) $((origin_y + 600))
}

# --- sound servers ---

# The servers speaking PulseAudio's protocol that are installed here, by the names
# start_sound_server takes, one a line.
installed_sound_servers() {
    if command -v pipewire >/dev/null && command -v pipewire-pulse >/dev/null &&
        command -v wireplumber >/dev/null; then
        echo pipewire
    fi
    if command -v pulseaudio >/dev/null; then
        echo pulseaudio
    fi
}

# Starts a private sound server of KIND (pipewire, with pipewire-pulse and wireplumber, or
# pulseaudio) in a runtime folder of its own, with a session bus of its own, playing into one
# null sink, "out", whose monitor a test records, and into no device of this machine's.
# Everything started from here on reaches only it: its socket is named outright and no client
# starts a server of its own, so no server the user runs is ever reached. Sets
# sound_server_pids.
start_sound_server() {
    local kind=$1
    # A folder of its own each time: a test may start several servers of one kind in turn.
    sound_home=$(mktemp -d "$scratch/sound-$kind.XXXX")
    mkdir -m 700 "$sound_home/runtime" "$sound_home/config"
    printf 'autospawn = no\n' >"$sound_home/client.conf"
    export HOME=$sound_home XDG_RUNTIME_DIR=$sound_home/runtime XDG_CONFIG_HOME=$sound_home/config
    export PIPEWIRE_RUNTIME_DIR=$sound_home/runtime PULSE_CLIENTCONFIG=$sound_home/client.conf
    export PULSE_SERVER=unix:$sound_home/runtime/pulse/native
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$sound_home/bus
    unset PULSE_SINK PULSE_SOURCE PULSE_COOKIE PIPEWIRE_REMOTE SDL_AUDIODRIVER
    sound_server_pids=()
    dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >/dev/null 2>&1 &
    started $!
    poll test -S "$sound_home/bus" || fail "the session bus did not start"
    "start_${kind}_server"
    poll sound_sink_ready || fail "the $kind server did not start: $(tail -n 20 "$sound_home"/*.log)"
}
sound_server_answers() { pactl info >/dev/null 2>&1; }
sound_sink_ready() { [[ "$(pactl get-default-sink 2>/dev/null)" == out ]]; }

# One second of the sink's 16-bit stereo output at 44.1 kHz.
readonly kSecond=$((44100 * 2 * 2))
# RMS amplitude (full scale 1) that counts as heard. Every track, at the game's volume, measures
# 0.008 or more in each of its first ten seconds; the sink's output with nothing playing is
# exactly 0.
readonly kHeard=0.004

# Records `seconds` of the sink's output (whole or half seconds) and sets rms to its RMS
# amplitude, leaving out the first `skip` seconds, where sound the game mixed just before may
# still play.
measure_sink() {
    local seconds=$1 skip=${2:-0} take="$sound_home/take.raw" bytes
    bytes=$(awk -v s="$seconds" -v b="$kSecond" 'BEGIN { print int(s * b) }')
    timeout 20 parec -d out.monitor --raw --format=s16le --rate=44100 --channels=2 2>/dev/null |
        head -c "$bytes" >"$take" || true
    (($(stat -c %s "$take") == bytes)) || fail "recorded only $(stat -c %s "$take") bytes"
    rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$take" -n trim "$skip" stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }')
    [[ -n "$rms" ]] || fail "sox measured nothing in the recording"
}

louder_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Whether a second of the sink's output is heard; sets rms.
sound_heard() {
    measure_sink 1
    louder_than "$rms" "$kHeard"
}
start_pulseaudio_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$sound_home/server.log" \
        --load="module-null-sink sink_name=out" --load=module-native-protocol-unix \
        >/dev/null 2>&1 &
    sound_server_pids+=($!)
    started $!
}
# PipeWire as a desktop runs it, minus the device monitors, with the null sink as its only
# sink and so the default.
start_pipewire_server() {
    local program config=$sound_home/config
    mkdir -p "$config/pipewire/pipewire.conf.d" "$config/wireplumber/main.lua.d" \
        "$config/wireplumber/bluetooth.lua.d"
    cat >"$config/pipewire/pipewire.conf.d/out.conf" <<'CONF'
context.objects = [
    { factory = adapter
      args = { factory.name = support.null-audio-sink node.name = out media.class = Audio/Sink
               audio.position = [ FL FR ] monitor.channel-volumes = true } }
]
CONF
    printf '%s_monitor.enabled = false\n' alsa v4l2 libcamera >"$config/wireplumber/main.lua.d/99-none.lua"
    printf 'bluez_monitor.enabled = false\n' >"$config/wireplumber/bluetooth.lua.d/99-none.lua"
    for program in pipewire wireplumber pipewire-pulse; do
        "$program" >"$sound_home/$program.log" 2>&1 &
        sound_server_pids+=($!)
        started $!
        # The others connect to PipeWire's own socket, and only once.
        poll test -S "$XDG_RUNTIME_DIR/pipewire-0" ||
            fail "pipewire did not start: $(cat "$sound_home/pipewire.log")"
    done
}
# The server goes away as a crashed or stopped one does: all its processes end.
stop_sound_server() {
    local pid
    for pid in "${sound_server_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${sound_server_pids[@]}"; do
        wait_for_end_of "$pid"
    done
}
