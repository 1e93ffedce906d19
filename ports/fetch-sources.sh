#!/usr/bin/env bash
# Fetches the Debian source packages that ports/debian-sources pins and unpacks each into
# OUT_DIR/<package>, through an apt setup of its own under APT_DIR: a deb-src list made from this
# machine's own Debian entries (same archive, suites and keyring), with its own lists folder and
# cache, so the machine's apt state never changes. The downloads are checked against the
# archive's signed index as apt always does. A package already unpacked at its pinned version is
# kept.
#   fetch-sources.sh APT_DIR OUT_DIR
set -euo pipefail
(($# == 2)) || {
    echo "usage: $0 APT_DIR OUT_DIR" >&2
    exit 2
}
here=$(cd "$(dirname "$0")" && pwd)
apt_dir=$1
out_dir=$2
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$out_dir"
apt_dir=$(cd "$apt_dir" && pwd)
out_dir=$(cd "$out_dir" && pwd)

# The pinned packages, "name version" a line.
pinned() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/debian-sources"
}

# This machine's deb822 stanzas and one-line entries that carry Debian's own archive key or
# address, turned into deb-src entries.
debian_source_entries() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -e $file ]] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /debian-archive-keyring|URIs:[^\n]*\/debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -e $file ]] || continue
        sed -n 's/^[[:space:]]*deb\([[:space:]].*\/debian.*\)/deb-src\1/p' "$file"
    done
}

apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
)

wanted=()
while read -r package version; do
    stamp="$out_dir/$package/.kelvara-source-version"
    [[ -e $stamp && $(<"$stamp") == "$version" ]] || wanted+=("$package=$version")
done < <(pinned)
((${#wanted[@]} > 0)) || exit 0

entries=$(debian_source_entries)
[[ -n $entries ]] || {
    echo "fetch-sources: no Debian archive entry in /etc/apt to take a deb-src list from" >&2
    exit 1
}
printf '%s\n' "$entries" >"$apt_dir/sources.list.d/debian-src.sources.tmp"
# A one-line entry cannot stand in a .sources file: keep each kind in a file of its own.
grep -v '^deb-src ' "$apt_dir/sources.list.d/debian-src.sources.tmp" >"$apt_dir/sources.list.d/debian-src.sources" || true
grep '^deb-src ' "$apt_dir/sources.list.d/debian-src.sources.tmp" >"$apt_dir/sources.list.d/debian-src.list" || true
rm -f "$apt_dir/sources.list.d/debian-src.sources.tmp"

apt-get "${apt_options[@]}" update -qq
work=$(mktemp -d "$apt_dir/download.XXXXXX")
trap 'rm -rf "$work"' EXIT
for spec in "${wanted[@]}"; do
    package=${spec%%=*}
    version=${spec#*=}
    (cd "$work" && apt-get "${apt_options[@]}" source -qq --download-only "$spec") || {
        echo "fetch-sources: Debian's archive has no $package at $version (ports/debian-sources pins it)" >&2
        exit 1
    }
    dsc=$(find "$work" -maxdepth 1 -name "${package}_*.dsc" | head -n 1)
    rm -rf "${out_dir:?}/$package"
    # apt has checked each file against the archive's signed index; the .dsc's own signature
    # needs the uploaders' keys (debian-keyring), and dpkg-source only warns without them, so
    # its words are shown only when it fails.
    dpkg-source --no-copy -x "$dsc" "$out_dir/$package.tmp" >"$work/unpack.log" 2>&1 || {
        cat "$work/unpack.log" >&2
        exit 1
    }
    mv "$out_dir/$package.tmp" "$out_dir/$package"
    printf '%s\n' "$version" >"$out_dir/$package/.kelvara-source-version"
    rm -f "$work"/*
done
