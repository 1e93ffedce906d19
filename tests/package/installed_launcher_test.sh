#!/usr/bin/env bash
# Installs the game into a scratch prefix, moves the whole tree to a folder whose path has a
# space in it, and starts it through its launcher (also through a symlink to it, and the
# build folder's launcher that `make run` uses) from an unrelated working directory, with no
# display. Without a chosen audio driver the game must reach its menu music: on the real
# device when one opens, or else on the dummy driver after exactly one line saying so (the
# sound libraries' own complaints stay hidden). An audio driver the user chose is never
# second-guessed: one SDL does not know still stops the game with its own one-line error.
# --version and --help are answered by the launcher, with no display, from the moved tree.
#
# The layout (launcher, program and data folders) is given relative to the prefix, as the
# build defines it.
set -euo pipefail
cmake=$1
build_dir=$2
build_launcher=$3
launcher_path=$4
program_path=$5
data_path=$6
version=$7
version_text=$8

fallback_line="kelvara: no audio device could be opened; playing without sound (SDL_AUDIODRIVER=dummy)"

# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
work=$scratch

"$cmake" --install "$build_dir" --prefix "$work/staged/usr" >"$work/install.log" ||
    fail "install failed: $(cat "$work/install.log")"
mkdir -p "$work/moved/some where"
mv "$work/staged/usr" "$work/moved/some where/kelvara"
prefix="$work/moved/some where/kelvara"
mkdir "$work/links" "$work/elsewhere"
ln -s "$prefix/$launcher_path" "$work/links/kelvara"

# Runs the command with no display and the dummy video driver until the game prints that
# the menu music plays (then asks it to quit, as closing its window would) or until it ends
# by itself. Sets `reached` (yes or no) and `status`.
run_to_menu_music() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$@" >"$out" 2>"$err" &
    game_pid=$!
    started "$game_pid"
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
    wait_for_end_of "$game_pid"
    status=$ended_status
}

# Does this machine's default audio device open? Asked of the installed game itself.
cd "$prefix/$data_path"
run_to_menu_music env -u SDL_AUDIODRIVER "$prefix/$program_path/kelvara"
device_opens=$reached
# The probe must answer as the game does, or the launcher would hide a working device or
# start a game that then stops. Like the game, it looks for a display first.
probe_answer=$(env -u SDL_AUDIODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy \
    "$prefix/$program_path/kelvara-audio-probe" 2>/dev/null || true)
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
    stderr=$(stderr_of_the_game)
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
        [[ $(grep -c '' <<<"$stderr") -eq 1 && "$stderr" == "kelvara: "*"(driver $driver)"* ]]
        ;;
    esac || fail "$name: standard error was not '$expected' but:"$'\n'"$stderr"
    echo "ok: $name: ${stderr:-nothing on standard error}"
}

cd "$work/elsewhere"
# launcher | SDL_AUDIODRIVER ("" for unset) | reaches the menu music | standard error
cases=(
    "$work/links/kelvara||yes|fallback"
    "$build_launcher||yes|fallback"
    "$prefix/$launcher_path|dummy|yes|none"
    "$prefix/$launcher_path|nonexistent_driver|no|own-error"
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

# The launcher's own arguments: answered at once with status 0 and no window, through the
# symlink too; anything else is refused before a window opens.
run_launcher() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 10 "$@" >"$out" 2>"$err" ||
        status=$?
}
run_launcher "$work/links/kelvara" --version
[[ $status -eq 0 && "$(cat "$out")" == "kelvara $version ($version_text)" && ! -s "$err" ]] ||
    fail "--version: status $status, stdout '$(cat "$out")', stderr '$(cat "$err")'"
echo "ok: --version: $(cat "$out")"

run_launcher "$prefix/$launcher_path" --help
[[ $status -eq 0 && ! -s "$err" ]] || fail "--help: status $status, stderr '$(cat "$err")'"
# It names the game, its keys and the folders it really uses, wherever the tree now is.
for expected in "Kelvara $version_text" "A and D move" "Escape pauses" \
    "$(readlink -f "$prefix/$data_path")" "$(readlink -f "$prefix/$program_path")" \
    "saves nothing"; do
    grep -qF -- "$expected" "$out" || fail "--help does not say '$expected':"$'\n'"$(cat "$out")"
done
echo "ok: --help names the game, its keys and its folders"

for arguments in "--fullscreen" "--help --version"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run_launcher "$prefix/$launcher_path" $arguments
    [[ $status -eq 2 && ! -s "$out" && "$(cat "$err")" == "kelvara: "*"kelvara --help"* ]] ||
        fail "'$arguments': status $status, stdout '$(cat "$out")', stderr '$(cat "$err")'"
    echo "ok: '$arguments' refused: $(cat "$err")"
done
