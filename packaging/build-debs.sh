#!/usr/bin/env bash
# Builds Kelvara's Debian packages with Debian's own tools (dpkg-buildpackage and debhelper,
# from debian/) as a Debian builder would: from the upstream tarball (make-dist.sh), unpacked
# in OUT_DIR/kelvara-source with this tree's debian/ added, and leaves everything beside it in
# OUT_DIR: kelvara_<version>.orig.tar.xz, and by default the source package (.dsc,
# .debian.tar.xz) and the binary ones: kelvara_<version>_<arch>.deb, kelvara-data_<version>_all.deb
# and the debug symbols' kelvara-dbgsym_<version>_<arch>.deb, with the .changes naming them all.
# dpkg-buildpackage's options name another build: -b, -B, -A, -S. Both parts hold the files
# git knows, as they are in the working tree (uncommitted edits included). DEB_BUILD_OPTIONS
# and DEB_BUILD_PROFILES pass through: nocheck leaves the unit tests out.
#   build-debs.sh OUT_DIR [DPKG_BUILDPACKAGE_OPTION...]
set -euo pipefail
[[ $# -ge 1 ]] || {
    echo "usage: $0 OUT_DIR [DPKG_BUILDPACKAGE_OPTION...]" >&2
    exit 2
}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out_dir=$(cd "$1" && pwd)
shift
# dpkg-buildpackage writes the packages into the folder above the tree it builds.
tree=$out_dir/kelvara-source
rm -rf "$tree" "$out_dir"/kelvara*_*.deb "$out_dir"/kelvara_*.{buildinfo,changes,dsc} \
    "$out_dir"/kelvara_*.debian.tar.xz "$out_dir"/kelvara_*.orig.tar.xz
mkdir -p "$tree"

tarball=$(bash "$source_dir/packaging/make-dist.sh" "$out_dir")
tar -C "$tree" --strip-components=1 -xf "$tarball"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files that exist now; never what git ignores.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard -- debian |
        (cd "$source_dir" && while IFS= read -r -d '' file; do
            if [[ -e "$file" ]]; then printf '%s\0' "$file"; fi
        done) |
        tar -C "$source_dir" --null --files-from=- -cf - | tar -C "$tree" -xf -
else
    tar -C "$source_dir" -cf - debian | tar -C "$tree" -xf -
fi

cd "$tree"
# Names any build dependency of debian/control that is missing, before anything is built.
dpkg-checkbuilddeps
dpkg-buildpackage -us -uc "$@"
ls "$out_dir"/kelvara*_*.deb "$out_dir"/kelvara_*.dsc 2>/dev/null || true
