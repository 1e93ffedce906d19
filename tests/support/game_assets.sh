# Shared by the tests that run the real binary outside the build folder.

# Copies the game's asset folders (those that exist) from one working directory to another.
copy_game_assets() {
    local from=$1 to=$2 folder
    for folder in images font sounds; do
        if [[ -d "$from/$folder" ]]; then
            cp -r "$from/$folder" "$to/"
        fi
    done
}
