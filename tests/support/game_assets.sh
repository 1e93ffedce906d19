# Shared by the tests that run the real binary outside the build folder.

# Makes a scratch folder, $work, and removes it on exit together with the game started from it
# while one still runs ($game_pid, when set), so that a failed check leaves neither behind.
make_scratch_work() {
    work=$(mktemp -d)
    game_pid=""
    trap end_game_and_scratch_work EXIT
}
end_game_and_scratch_work() {
    if [[ -n "$game_pid" ]]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# Lays out the game's asset folders (those that exist) in another working directory as real
# folders of symbolic links to the files of the first, so nothing is copied. The links point
# at the build's own files: a test that damages one must remove its link first (rm), never
# write through it.
link_game_assets() {
    local from to=$2 folder
    from=$(cd "$1" && pwd)
    for folder in images font sounds; do
        if [[ -d "$from/$folder" ]]; then
            cp -rs "$from/$folder" "$to/"
        fi
    done
}
