#!/usr/bin/env bash
# The upstream tarball of `make dist`, written by packaging/make-dist.sh from a small git
# checkout of its own: the upstream files without debian/, every time that of the last commit
# (or SOURCE_DATE_EPOCH's, or outside git the newest file's), so two runs give the same bytes;
# nothing left beside it but the tarball; and no tarball at all, but a failure, when project()
# names no version.
#   make_dist_test.sh SOURCE_DIR
source_dir=$(cd "$1" && pwd)
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"

tree=$scratch/tree
mkdir -p "$tree/packaging" "$tree/debian" "$tree/src"
cp "$source_dir/packaging/make-dist.sh" "$tree/packaging/"
grep '^project(Kelvara VERSION ' "$source_dir/CMakeLists.txt" >"$tree/CMakeLists.txt"
version=$(sed -n 's/^project(Kelvara VERSION \([^ )]*\).*/\1/p' "$tree/CMakeLists.txt")
echo 'int main() {}' >"$tree/src/main.cpp"
echo 'kelvara packaging' >"$tree/debian/changelog"
commit_time=1700000000
git -C "$tree" init -q
git -C "$tree" add -A
GIT_COMMITTER_DATE=@$commit_time GIT_AUTHOR_DATE=@$commit_time git -C "$tree" \
    -c user.name=test -c user.email=test@kelvara.invalid commit -qm tree

# Writes the tarball into the folder given and checks what is there afterwards.
dist() {
    local printed
    printed=$(bash "$tree/packaging/make-dist.sh" "$1") || fail "make-dist.sh failed"
    [[ $printed == "$1/kelvara_$version.orig.tar.xz" ]] || fail "make-dist.sh printed '$printed'"
    [[ $(ls -A "$1") == "kelvara_$version.orig.tar.xz" ]] || fail "make-dist.sh left: $(ls -A "$1")"
}
# "TIME NAME" of each member of a tarball.
members() {
    python3 -c 'import sys, tarfile
for member in tarfile.open(sys.argv[1]): print(int(member.mtime), member.name)' "$1"
}
# Every member of the tarball is of the time given, and none of debian/.
holds_upstream_at() {
    local listing
    listing=$(members "$1")
    grep -q " kelvara-$version/src/main.cpp$" <<<"$listing" || fail "no src/main.cpp in: $listing"
    ! grep " kelvara-$version/debian" <<<"$listing" || fail "the tarball holds debian/"
    ! grep -v "^$2 " <<<"$listing" || fail "members not of the time $2 (the time it should have)"
}

unset SOURCE_DATE_EPOCH
dist "$scratch/first"
holds_upstream_at "$scratch/first/kelvara_$version.orig.tar.xz" "$commit_time"
dist "$scratch/second"
cmp "$scratch/first/kelvara_$version.orig.tar.xz" "$scratch/second/kelvara_$version.orig.tar.xz" ||
    fail "two runs gave different tarballs"
echo "in git: the files git knows, at the last commit's time, the same bytes twice"

SOURCE_DATE_EPOCH=1600000000 dist "$scratch/epoch"
holds_upstream_at "$scratch/epoch/kelvara_$version.orig.tar.xz" 1600000000
echo "with SOURCE_DATE_EPOCH: at its time"

rm -rf "$tree/.git"
find "$tree" -exec touch -d @1500000000 {} +
touch -d @1500000500 "$tree/src/main.cpp"
touch -d @1500000900 "$tree/debian/changelog"
dist "$scratch/outside"
holds_upstream_at "$scratch/outside/kelvara_$version.orig.tar.xz" 1500000500
echo "outside git: at the newest upstream file's time"

sed -i 's/^project(Kelvara VERSION [^ )]*/project(Kelvara/' "$tree/CMakeLists.txt"
if bash "$tree/packaging/make-dist.sh" "$scratch/unversioned" >"$out" 2>"$err"; then
    fail "make-dist.sh wrote a tarball of a project() without a version: $(cat "$out")"
fi
grep -qF "no project(Kelvara VERSION ...)" "$err" || fail "make-dist.sh said: $(cat "$err")"
[[ -z $(ls -A "$scratch/unversioned" 2>/dev/null) ]] || fail "it left: $(ls -A "$scratch/unversioned")"
echo "a project() without a version: no tarball, and a line saying why"
