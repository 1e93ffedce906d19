#!/usr/bin/env bash
# Writes the upstream tarball, kelvara_<version>.orig.tar.xz, into OUT_DIR and prints its
# path: the source tree without debian/, in a folder kelvara-<version>/, which builds, tests
# and installs the game alone. Its files are those git knows (tracked, and new ones it does
# not ignore) as they are in the working tree, or the whole tree but its build folders outside
# a git checkout. The version is project()'s in CMakeLists.txt. The same tree gives the same
# bytes: names sorted, owners and write bits fixed, every time that of SOURCE_DATE_EPOCH, else
# of the last commit, else of the newest file.
#   make-dist.sh OUT_DIR
set -euo pipefail
[[ $# -eq 1 ]] || {
    echo "usage: $0 OUT_DIR" >&2
    exit 2
}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out_dir=$(cd "$1" && pwd)
version=$(sed -n 's/^project(Kelvara VERSION \([^ )]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ -n "$version" ]] || {
    echo "$0: no project(Kelvara VERSION ...) in $source_dir/CMakeLists.txt" >&2
    exit 1
}

# The upstream files, NUL-separated, relative to the source folder.
upstream_files() {
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard -- . ':!debian' |
            while IFS= read -r -d '' file; do
                if [[ -e "$file" ]]; then printf '%s\0' "$file"; fi
            done
    else
        find . -path ./debian -prune -o -path './build*' -prune -o -type f -printf '%P\0'
    fi
}
if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    mtime=$SOURCE_DATE_EPOCH
elif ! mtime=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
    mtime=$(cd "$source_dir" && upstream_files | xargs -0 stat -c %Y | sort -n | tail -n 1)
fi

tarball=$out_dir/kelvara_$version.orig.tar.xz
cd "$source_dir"
upstream_files | LC_ALL=C sort -z |
    tar --null --files-from=- --format=gnu --mtime="@$mtime" --owner=0 --group=0 \
        --numeric-owner --mode=u+w,go-w --transform="flags=r;s,^,kelvara-$version/," -cf - |
    xz -6 --threads=1 >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"
