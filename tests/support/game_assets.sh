# Shared by the tests that run the real binary outside the build folder.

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
