#!/usr/bin/env bash
# Builds Kelvara's Debian packages with Debian's own tools (dpkg-buildpackage and debhelper,
# from debian/) on a copy of this source tree made inside OUT_DIR, and leaves the packages
# there: kelvara_<version>_<arch>.deb, kelvara-data_<version>_all.deb and the debug symbols'
# kelvara-dbgsym_<version>_<arch>.deb. The copy holds the files git knows, as they are in
# the working tree (uncommitted edits included), or the whole tree outside a git checkout.
#   build-debs.sh OUT_DIR
set -euo pipefail
[[ $# -eq 1 ]] || {
    echo "usage: $0 OUT_DIR" >&2
    exit 2
}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out_dir=$(cd "$1" && pwd)
# dpkg-buildpackage writes the packages into the folder above the tree it builds.
tree=$out_dir/kelvara-source
rm -rf "$tree" "$out_dir"/kelvara*_*.deb "$out_dir"/kelvara_*.buildinfo "$out_dir"/kelvara_*.changes
mkdir -p "$tree"

if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files that exist now; never the build folders git ignores.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && while IFS= read -r -d '' file; do
            if [[ -e "$file" ]]; then printf '%s\0' "$file"; fi
        done) |
        tar -C "$source_dir" --null --files-from=- -cf - | tar -C "$tree" -xf -
else
    tar -C "$source_dir" --exclude=./build\* --exclude="./${out_dir#"$source_dir"/}" -cf - . |
        tar -C "$tree" -xf -
fi

cd "$tree"
# Names any build dependency of debian/control that is missing, before anything is built.
dpkg-checkbuilddeps
dpkg-buildpackage -us -uc -b
ls "$out_dir"/kelvara*_*.deb
