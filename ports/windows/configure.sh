#!/usr/bin/env bash
# Configures build-windows/ with a preset of CMakePresets.json (windows, windows-tests): builds
# SDL's libraries for Windows from Debian's sources first, or finds them already built, and
# tells the preset where they and their sources are. The assets come from build/, which must
# be configured.
#   configure.sh PRESET
set -euo pipefail
(($# == 1)) || {
    echo "usage: $0 PRESET" >&2
    exit 2
}
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=ports/ports_lib.sh
source "$root/ports/ports_lib.sh"
KELVARA_WINDOWS_LIBRARIES=$(bash "$root/ports/build-libraries.sh" windows "$root/build/ports/apt")
KELVARA_PORT_SOURCES="$(ports_cache_dir)/sources"
export KELVARA_WINDOWS_LIBRARIES KELVARA_PORT_SOURCES
cd "$root"
cmake --preset "$1"
