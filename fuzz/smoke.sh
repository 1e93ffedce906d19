#!/usr/bin/env bash
# A short run of each fuzz target from its seeds alone, in a working folder thrown away
# afterwards. FUZZ_PARALLEL=1 runs the targets side by side.
#   fuzz/smoke.sh BUILD_DIR SECONDS [TARGET...]   (no TARGET: every one of fuzz/targets)
set -euo pipefail
build_dir=$1
seconds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$(dirname "$0")/run.sh" "$build_dir" "$seconds" "$work" "$@"
