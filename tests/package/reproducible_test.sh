#!/usr/bin/env bash
# Builds the Debian packages twice from this source tree, as `make package` does, in two
# folders of different paths and in another time zone, the second build minutes after the
# first, and checks that every package is the same, byte for byte: dates come from the release
# date beside project() and from debian/changelog, and no path of the build folder reaches the
# packages.
#   reproducible_test.sh OUT_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out_dir=$(cd "$1" && pwd)
first=$out_dir/first
second=$out_dir/second/in/a/longer/path
rm -rf "$first" "$out_dir/second"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

build() {
    local folder=$1
    shift
    echo "building the packages in $folder"
    env "$@" bash "$source_dir/packaging/build-debs.sh" "$folder" >"$out_dir/$(basename "$folder").log" 2>&1 ||
        fail "the build in $folder failed: $(tail -n 40 "$out_dir/$(basename "$folder").log")"
}
build "$first" TZ=UTC
build "$second" TZ=Pacific/Kiritimati

packages() {
    (cd "$1" && ls -- *.deb)
}
[[ "$(packages "$first")" == "$(packages "$second")" ]] ||
    fail "the builds made different packages: $(packages "$first") and $(packages "$second")"
differing=()
while IFS= read -r deb; do
    if cmp -s "$first/$deb" "$second/$deb"; then
        echo "same: $deb $(sha256sum <"$first/$deb" | cut -c1-16)"
    else
        differing+=("$deb")
    fi
done < <(packages "$first")
[[ ${#differing[@]} -eq 0 ]] || fail "these packages differ between the builds: ${differing[*]}" \
    "(diffoscope $first/${differing[0]} $second/${differing[0]} shows how)"
echo "both builds made the same packages, byte for byte"
