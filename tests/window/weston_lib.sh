# shellcheck shell=bash
# Shared by the real-compositor tests: a private Xvfb holding a weston compositor, and the game
# on weston's own Wayland socket or on the X server that weston's XWayland serves. weston runs
# on its x11 backend: that one has a seat, so xdotool's keys and clicks on the compositor's X
# window reach the game as a player's would. Everything is read back from screenshots of that
# window, where the game's picture sits wherever the compositor placed it.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_lib.sh"

# The compositor's output fills the Xvfb screen, so a full-screen game is 1600 x 1000.
output_size=(1600 1000)
# The main menu's five buttons in a 1200 x 800 window: the box round their red outlines.
menu_buttons_box="280x330"
menu_buttons_left=460
menu_buttons_top=289

# Starts Xvfb, then weston in it, and waits until weston serves its Wayland socket ($socket
# in $XDG_RUNTIME_DIR) and shows its output window ($compositor). Any arguments go to weston;
# with --xwayland, $xwayland_display names the X display it serves.
start_weston() {
    # Wayland sockets live in the runtime folder, which must be private to its user.
    runtime_dir=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime_dir
    weston_log=$runtime_dir/weston.log
    socket=kelvara-weston
    command -v weston >/dev/null || fail "weston is not installed (Debian package weston)"
    start_xvfb
    # A config file of our own, so nothing of this machine's user changes the desktop. No
    # panel: its launcher in the output's corner starts a terminal when a stray click lands
    # there. No idle time, so the screen never locks while a slow machine runs the test.
    printf '[shell]\npanel-position=none\n' >"$runtime_dir/weston.ini"
    weston --backend=x11-backend.so --use-pixman --config="$runtime_dir/weston.ini" \
        --idle-time=0 --socket="$socket" \
        --width="${output_size[0]}" --height="${output_size[1]}" --log="$weston_log" "$@" \
        >/dev/null 2>&1 &
    weston_pid=$!
    started_pids+=("$weston_pid")
    poll_until 30 weston_ready || fail "weston did not start: $(cat "$weston_log")"
    compositor=$(sed -n 's/^.*x11 output .*, window id \([0-9]*\)$/\1/p' "$weston_log")
    xdotool windowfocus --sync "$compositor"
    if [[ " $* " == *" --xwayland "* ]]; then
        xwayland_display=$(sed -n 's/^.*xserver listening on display \(:[0-9]*\)$/\1/p' \
            "$weston_log")
        [[ -n "$xwayland_display" ]] || fail "weston serves no X display: $(cat "$weston_log")"
    fi
}

weston_ready() {
    [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && grep -q "x11 output .*, window id" "$weston_log" &&
        grep -q "launching '.*weston-desktop-shell'" "$weston_log"
}

# Ends the game and weston before the Xvfb they draw on, so that weston shuts its XWayland
# down itself; then whatever else xvfb_lib started.
stop_compositor() {
    local pid
    for pid in ${game_pid:-} ${weston_pid:-}; do
        # Only a process still ours: one already waited for may have passed its id on.
        [[ " ${started_pids[*]} " == *" $pid "* ]] || continue
        kill "$pid" 2>/dev/null || true
        poll_until 10 process_gone "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        forget_pid "$pid"
    done
    stop_started
    rm -rf "${runtime_dir:-}" "$out" "$err" "$shot"
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# The usual start of a compositor test: weston, then the game on its Wayland socket (or, for
# open_xwayland_game, on its XWayland display) with neither display of the test's own
# environment, its output in $out and $err; waits for the main menu in a 1200 x 800 window and
# finds where the compositor placed it.
open_wayland_game() {
    make_test_files
    start_weston
    start_game_with "$1" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket"
}
open_xwayland_game() {
    make_test_files
    start_weston --xwayland
    # XWayland starts its pointer in the middle of its screen, where the full-screen menu has a
    # button: the menu focus follows the pointer, so it is parked in the corner first.
    DISPLAY=$xwayland_display xdotool mousemove 0 0 || fail "could not park XWayland's pointer"
    start_game_with "$1" SDL_VIDEODRIVER=x11 DISPLAY="$xwayland_display"
}

make_test_files() {
    out=$(mktemp)
    err=$(mktemp)
    # An uncompressed screenshot: a compressed one of the whole output took seconds to write
    # on a busy machine.
    shot=$(mktemp --suffix=.ppm)
    trap stop_compositor EXIT
    title_sample_lines=$(title_samples)
    [[ -n "$title_sample_lines" ]] || fail "no sample pixels found in images/title.png"
}

start_game_with() {
    local game=$1
    shift
    window=$compositor  # what xvfb_lib's failure messages describe
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$game" >"$out" 2>"$err" &
    game_pid=$!
    started_pids+=("$game_pid")
    await "the main menu did not show" menu_found
}

# As xvfb_lib's wait_for, with room for a compositor, the game and the screenshots to share a
# busy machine.
await() {
    local what=$1
    shift
    poll_until 30 "$@" || fail "$what; stdout: $(cat "$out"); stderr: $(cat "$err")"
}

# A screenshot of the compositor's output in $shot.
shoot() { import -window "$compositor" -depth 8 "$shot" 2>/dev/null; }

# The box round every pure red pixel of the output, as WIDTHxHEIGHT+LEFT+TOP. The game's
# button outlines are the only such red on it.
red_box() {
    convert "$shot" -fill black +opaque "#FF0000" -format "%@" info: 2>/dev/null
}

# Whether the main menu shows in a 1200 x 800 window, its buttons and its title art; sets the
# window's top-left corner on the output ($left $top). Both are needed: for a frame after
# leaving full screen, the compositor shows the window in its old place with the picture of
# the new size, or the other way round.
menu_found() {
    shoot || return 1
    local box
    box=$(red_box)
    [[ "$box" =~ ^${menu_buttons_box}\+([0-9]+)\+([0-9]+)$ ]] || return 1
    left=$((BASH_REMATCH[1] - menu_buttons_left))
    top=$((BASH_REMATCH[2] - menu_buttons_top))
    title_drawn 1200 800 "$left" "$top"
}

# Whether the main menu's buttons fill a box at (x y) of the output.
menu_buttons_at() {
    shoot || return 1
    [[ "$(red_box)" == "${menu_buttons_box}+$1+$2" ]]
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

# Whether the title art shows in a game window of WIDTH x HEIGHT at (LEFT TOP) of the output:
# half the window wide, its centre a fifth of the way down, scaled without smoothing.
title_shown() {
    shoot && title_drawn "$@"
}

# The same on the screenshot taken last.
title_drawn() {
    local width=$1 height=$2 window_left=$3 window_top=$4 format="" expected=""
    local x y art_width art_height colour title_width title_height title_left title_top
    title_width=$((width / 2))
    while read -r x y art_width art_height colour; do
        title_height=$((art_height * title_width / art_width))
        title_left=$((window_left + width / 2 - title_width / 2))
        title_top=$((window_top + height / 5 - title_height / 2))
        format+="%[hex:u.p{$((title_left + (2 * x + 1) * title_width / (2 * art_width))),"
        format+="$((title_top + (2 * y + 1) * title_height / (2 * art_height)))}] "
        expected+="$colour "
    done <<<"$title_sample_lines"
    [[ "$(convert "$shot" -format "$format" info:)" == "$expected" ]]
}

# Checks that take game coordinates, in the window at ($left $top):

# Whether a button box (left top) shows its red outline and black fill.
game_box_drawn_at() {
    local x=$((left + $1)) y=$((top + $2)) format
    format="%[hex:u.p{$x,$y}] %[hex:u.p{$((x + 2)),$((y + 2))}]"
    shoot || return 1
    [[ "$(convert "$shot" -format "$format" info:)" == "FF0000 000000" ]]
}

# Whether the pixel (x y) no longer shows a button's red outline.
game_box_gone_at() {
    shoot || return 1
    [[ "$(convert "$shot" -format "%[hex:u.p{$((left + $1)),$((top + $2))}]" info:)" != "FF0000" ]]
}

# The box of white in the ten rows above the ground line (y 690 to 699), where the ball sits,
# in game coordinates: "width left", or nothing.
ball_span() {
    shoot || return 1
    convert "$shot" -crop "1200x10+$left+$((top + 690))" +repage -fill black +opaque white \
        -format "%@" info: 2>/dev/null | sed -n 's/^\([0-9]*\)x[0-9]*+\([0-9]*\)+[0-9]*$/\1 \2/p'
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

# A left click at (x y) in the game. weston learns where the pointer is from the X motion
# events alone, and has been seen to lose it to the output's corner meanwhile; a second move to
# where the pointer already is makes no motion, so the pointer first goes a pixel aside.
click_game() {
    local x=$((left + $1)) y=$((top + $2))
    xdotool mousemove --window "$compositor" $((x + 1)) $((y + 1)) \
        mousemove --window "$compositor" "$x" "$y" click 1
}

# F11 fills the output: the title and the menu laid out for 1600 x 1000 from the output's
# corner; F11 again gives the 1200 x 800 window back, wherever the compositor puts it.
check_full_screen_and_back() {
    xdotool key F11
    await "F11 did not lay the menu out over the whole output" menu_buttons_at 660 367
    await "the title art did not fill the output" title_shown "${output_size[@]}" 0 0
    xdotool key F11
    await "F11 again did not give the 1200 x 800 window back" menu_found
    # The pointer, which the compositor draws on its output, beside the buttons again wherever
    # the window came back: away from the title and the ball's row.
    xdotool mousemove --window "$compositor" $((left + 100)) $((top + 600))
}

# Down and Return on the main menu start an endless game, in which a held Right rolls the
# ball from the middle to the right.
check_keyboard_play() {
    xdotool key Down
    xdotool key Return
    await "Down and Return did not start an endless game" \
        printed "Entering endless mode, starting music."
    printed "Endless Mode chosen with the keyboard" || fail "no choice line; stdout: $(cat "$out")"
    await "the ball did not show near the middle" ball_left_of 640
    xdotool keydown Right
    await "the ball did not roll right while Right was held" ball_right_of 700
    xdotool keyup Right
}
