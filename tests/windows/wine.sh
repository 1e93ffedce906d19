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
exec wine "$@"
