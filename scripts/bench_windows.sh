#!/usr/bin/env bash
# The frame-interval benchmark of the Windows build (scripts/frame_intervals.sh: the game idle on
# its main menu and in an endless game, beside the plain loop built the same way, and the frame
# clock alone), run under Wine on this machine's private Xvfb. Every line says it was measured
# under Wine: Wine's timers, window system and scheduling are this Linux machine's, not a
# Windows machine's.
#
# usage: bench_windows.sh BUILD_DIR   (the Windows build folder, with its benchmarks built)
set -euo pipefail
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/windows/wine_lib.sh
source "$here/../tests/windows/wine_lib.sh"
use_wine_prefix "$build_dir/wine"
wrappers=$(mktemp -d)
trap 'rm -rf "$wrappers"' EXIT
for program in kelvara_frame_intervals kelvara_plain_loop; do
    printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$build_dir/$program.exe" >"$wrappers/$program"
    chmod +x "$wrappers/$program"
done
echo "Windows build, measured under $(wine --version) on $(nproc) cores of this Linux machine:"
cd "$build_dir"
bash "$here/frame_intervals.sh" "$wrappers/kelvara_frame_intervals" "$wrappers/kelvara_plain_loop" |
    sed 's/^/under Wine: /'
