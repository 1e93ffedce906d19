#!/usr/bin/env bash
# Runs a Windows program under Wine, in the given prefix (made at its first use): the emulator
# that CTest runs the Windows build's tests through.
#   wine.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
(($# >= 2)) || {
    echo "usage: $0 PREFIX PROGRAM [ARGUMENT...]" >&2
    exit 2
}
# shellcheck source=wine_lib.sh
source "$(dirname "$0")/wine_lib.sh"
use_wine_prefix "$1"
shift
# Now and then Wine's own Linux process trips the C library's loader check as it exits
# ("Inconsistency detected by ld.so: dl-fini.c ..."), after the Windows program has finished,
# whatever that program did: such a run says nothing of the program, so it is run once more.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
wine "$@" 2>"$errors" || status=$?
cat "$errors" >&2
if ((status != 0)) && grep -q '^Inconsistency detected by ld.so' "$errors"; then
    echo "wine.sh: Wine's loader failed as it exited; running the program once more" >&2
    status=0
    wine "$@" || status=$?
fi
exit "$status"
