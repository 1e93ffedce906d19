#!/usr/bin/env bash
# ports/fetch-sources.sh for real, against Debian's archive: it fetches a pinned package that is
# missing and unpacks it at its pinned version, keeps those already unpacked at theirs as they
# are, and leaves this machine's apt setup (/etc/apt) and package lists (/var/lib/apt/lists)
# exactly as they were.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../support/test_lib.sh
source "$source_dir/tests/support/test_lib.sh"

# Every file of the folders, with its size and time of change: any write shows.
apt_state() {
    find /etc/apt /var/lib/apt/lists -printf '%p %s %T@\n' 2>/dev/null | sort | sha256sum
}

mapfile -t pinned < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$source_dir/ports/debian-sources")
((${#pinned[@]} > 1)) || fail "ports/debian-sources pins fewer than two packages"
# The smallest source to fetch: SDL2_ttf's, when pinned; every other one counts as unpacked.
fetched=libsdl2-ttf
out=$scratch/sources
for line in "${pinned[@]}"; do
    read -r package version <<<"$line"
    [[ $package == "$fetched" ]] && fetched_version=$version && continue
    mkdir -p "$out/$package"
    printf '%s\n' "$version" >"$out/$package/.kelvara-source-version"
    touch "$out/$package/kept"
done
[[ -n ${fetched_version:-} ]] || fail "ports/debian-sources pins no $fetched"

before=$(apt_state)
bash "$source_dir/ports/fetch-sources.sh" "$scratch/apt" "$out" || fail "fetch-sources.sh failed"
[[ "$(apt_state)" == "$before" ]] || fail "fetch-sources.sh changed /etc/apt or /var/lib/apt/lists"

[[ "$(cat "$out/$fetched/.kelvara-source-version")" == "$fetched_version" ]] ||
    fail "$fetched was not marked as unpacked at $fetched_version"
[[ "$(dpkg-parsechangelog -l "$out/$fetched/debian/changelog" -S Version)" == "$fetched_version" ]] ||
    fail "$fetched was not unpacked at its pinned version $fetched_version"
for line in "${pinned[@]}"; do
    read -r package _ <<<"$line"
    [[ $package == "$fetched" || -e $out/$package/kept ]] ||
        fail "$package, unpacked at its pinned version already, was fetched again"
done

# A second run finds every package in place and asks the archive for nothing.
rm -rf "$scratch/apt"
bash "$source_dir/ports/fetch-sources.sh" "$scratch/apt" "$out" || fail "the second run failed"
[[ -z "$(find "$scratch/apt/lists" -type f 2>/dev/null)" ]] ||
    fail "the second run fetched package lists though every package was unpacked"
echo "fetch-sources test passed"
