#!/usr/bin/env bash
# Installs the game into a scratch prefix, moves the whole tree to a folder whose path has a
# space in it, and starts it through its launcher (also through a symlink to it, and the
# build folder's launcher that `make run` uses) from an unrelated working directory, with no
# display. Without a chosen audio driver the game must reach its menu music: on the real
# device when one opens, or else on the dummy driver after exactly one line saying so (the
# sound libraries' own complaints stay hidden). An audio driver the user chose is never
# second-guessed: one SDL does not know still stops the game with its own one-line error.
set -euo pipefail
cmake=$1
build_dir=$2
build_launcher=$3

fallback_line="kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)"

work=$(mktemp -d)
out="$work/out.txt"
err="$work/err.txt"
game_pid=""
cleanup() {
    if [[ -n "$game_pid" ]]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build_dir" --prefix "$work/staged/usr" >"$work/install.log" ||
    fail "install failed: $(cat "$work/install.log")"
mkdir -p "$work/moved/some where"
mv "$work/staged/usr" "$work/moved/some where/kelvara"
prefix="$work/moved/some where/kelvara"
mkdir "$work/links" "$work/elsewhere"
ln -s "$prefix/bin/kelvara" "$work/links/kelvara"

# Runs the command with no display and the dummy video driver until the game prints that
# the menu music plays (then asks it to quit, as closing its window would) or until it ends
# by itself. Sets `reached` (yes or no) and `status`.
run_to_menu_music() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$@" >"$out" 2>"$err" &
    game_pid=$!
    reached=no
    for _ in $(seq 1 600); do
        if grep -qxF "Playing menu music" "$out"; then
            reached=yes
            kill -TERM "$game_pid"
            break
        fi
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $reached == no ]] && kill -0 "$game_pid" 2>/dev/null; then
        fail "$* neither reached the menu music nor stopped within a minute"
    fi
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

# Does this machine's default audio device open? Asked of the installed game itself.
cd "$prefix/share/kelvara"
run_to_menu_music env -u SDL_AUDIODRIVER "$prefix/libexec/kelvara/kelvara"
device_opens=$reached
# The probe must answer as the game does, or the launcher would hide a working device or
# start a game that then stops.
probe_answer=$(env -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY \
    "$prefix/libexec/kelvara/kelvara-audio-probe" 2>/dev/null || true)
if [[ $device_opens == yes && -z "$probe_answer" ]] ||
    [[ $device_opens == no && -n "$probe_answer" ]]; then
    fail "the game's audio device opens: $device_opens, but the probe answered '$probe_answer'"
fi
echo "the default audio device opens here: $device_opens"

# Checks standard error against what a case expects:
#   none      nothing at all
#   fallback  the fallback line when the default device cannot open, else nothing
#   own-error the game's own single line naming the chosen driver
check_stderr() {
    local name=$1 expected=$2 driver=$3 stderr
    stderr=$(cat "$err")
    case $expected in
    none) [[ -z "$stderr" ]] ;;
    fallback)
        if [[ $device_opens == no ]]; then
            [[ "$stderr" == "$fallback_line" ]]
        else
            [[ -z "$stderr" ]]
        fi
        ;;
    own-error)
        [[ $(grep -c '' "$err") -eq 1 && "$stderr" == "kelvara: "*"(driver $driver)"* ]]
        ;;
    esac || fail "$name: standard error was not '$expected' but:"$'\n'"$stderr"
    echo "ok: $name: ${stderr:-nothing on standard error}"
}

cd "$work/elsewhere"
# launcher | SDL_AUDIODRIVER ("" for unset) | reaches the menu music | standard error
cases=(
    "$work/links/kelvara||yes|fallback"
    "$build_launcher||yes|fallback"
    "$prefix/bin/kelvara|dummy|yes|none"
    "$prefix/bin/kelvara|nonexistent_driver|no|own-error"
)
for case in "${cases[@]}"; do
    IFS='|' read -r launcher driver expect_reached expect_stderr <<<"$case"
    driver_env=(-u SDL_AUDIODRIVER)
    if [[ -n "$driver" ]]; then
        driver_env=("SDL_AUDIODRIVER=$driver")
    fi
    name="$launcher with SDL_AUDIODRIVER=${driver:-(unset)}"
    run_to_menu_music env "${driver_env[@]}" "$launcher"
    [[ $reached == "$expect_reached" ]] ||
        fail "$name: reached the menu music: $reached; stdout: $(cat "$out"); stderr: $(cat "$err")"
    if [[ $reached == yes && $status -ne 0 ]]; then
        fail "$name: asked to quit, it ended with status $status; stderr: $(cat "$err")"
    fi
    if [[ $reached == no && $status -eq 0 ]]; then
        fail "$name: stopped with status 0"
    fi
    check_stderr "$name" "$expect_stderr" "$driver"
done
