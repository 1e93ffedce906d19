# shellcheck shell=bash
# What the Windows and browser builds share, sourced by their scripts.

# The folder that keeps the fetched Debian sources and the libraries built from them, outside
# any one checkout, so that a new clone or `make clean` builds them again only when
# ports/debian-sources or a library build script changes. KELVARA_PORTS_CACHE overrides it.
ports_cache_dir() {
    printf '%s\n' "${KELVARA_PORTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvara-ports}"
}

# A short key for a library build: the pinned sources, TEXT (say, the compiler's version) and
# the given files (the build script, a toolchain file), so that a change in any builds anew.
#   ports_build_key TEXT FILE...
ports_build_key() {
    local here text=$1
    shift
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    { printf '%s\n' "$text" && cat "$here/debian-sources" "$@"; } | sha256sum | cut -c1-16
}
