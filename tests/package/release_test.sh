#!/usr/bin/env bash
# A release as HACKING.md says to make one, tried on a copy of this tree with real package
# builds (dpkg-buildpackage, debhelper, lintian):
#   second_release      project()'s version and release date, and a new debian/changelog
#                       entry of the same upstream version, the changelog's second: the
#                       source and data packages (-g) build under the new version, the caption
#                       and the metadata take it and the new release date, and lintian shows
#                       no tag: neither the first upload's, nor its override left unused.
#   mismatched_version  a changelog entry whose upstream version is not project()'s: the
#                       build stops before it configures anything, with one line naming both,
#                       the source package's build (-S) as well as the binary packages' (-b).
#   repacked_version    a changelog entry of project()'s version repacked for Debian (+ds):
#                       its source package builds.
#   release_test.sh SOURCE_DIR CASE
source_dir=$(cd "$1" && pwd)
case_name=$2
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=lintian_lib.sh
source "$(dirname "$0")/lintian_lib.sh"
# lintian leaves folders of its own in TMPDIR: here they go with the scratch folder.
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"

# The copy: the upstream tarball's tree and debian/, outside any git checkout.
tree=$scratch/kelvara
tarball=$(bash "$source_dir/packaging/make-dist.sh" "$scratch/dist")
mkdir "$tree"
tar -C "$tree" --strip-components=1 -xf "$tarball"
cp -r "$source_dir/debian" "$tree/"
old_version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
old_upstream=${old_version%-*}
# The next upstream version: 1.3.1 gives 1.3.2.
new_upstream=${old_upstream%.*}.$((${old_upstream##*.} + 1))
maintainer=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Maintainer)
new_date=$(date -u -R -d "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Date) + 40 days")

# A new entry on top of the changelog, as `dch -v VERSION-1` writes it.
add_changelog_entry() {
    {
        printf 'kelvara (%s-1) unstable; urgency=medium\n\n  * A new release.\n\n' "$1"
        printf ' -- %s  %s\n\n' "$maintainer" "$new_date"
        cat "$tree/debian/changelog"
    } >"$scratch/changelog"
    mv "$scratch/changelog" "$tree/debian/changelog"
}
set_project_version() {
    sed -i "s/^project(Kelvara VERSION $old_upstream /project(Kelvara VERSION $1 /" "$tree/CMakeLists.txt"
    grep -q "^project(Kelvara VERSION $1 " "$tree/CMakeLists.txt" ||
        fail "no project(Kelvara VERSION $old_upstream ...) line to change in CMakeLists.txt"
}
set_release_date() {
    sed -i "s/^set(KELVARA_RELEASE_DATE [^)]*)/set(KELVARA_RELEASE_DATE $1)/" "$tree/CMakeLists.txt"
    grep -q "^set(KELVARA_RELEASE_DATE $1)" "$tree/CMakeLists.txt" ||
        fail "no set(KELVARA_RELEASE_DATE ...) line to change in CMakeLists.txt"
}

case $case_name in
second_release)
    set_project_version "$new_upstream"
    set_release_date "$(date -u -d "$new_date" +%F)"
    add_changelog_entry "$new_upstream"
    DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
        bash "$tree/packaging/build-debs.sh" "$scratch/packages" -g >"$scratch/build.log" 2>&1 ||
        fail "the second release did not build: $(tail -n 40 "$scratch/build.log")"
    changes=$scratch/packages/kelvara_${new_upstream}-1_all.changes
    [[ -f "$changes" && -f "$scratch/packages/kelvara-data_${new_upstream}-1_all.deb" ]] ||
        fail "no packages of version $new_upstream-1 among: $(ls "$scratch/packages")"
    # What the configured build took from project() and the changelog.
    build_dir=("$scratch/packages/kelvara-source"/obj-*)
    grep -qF "\"Alpha ${new_upstream}a\"" "${build_dir[0]}/generated/kelvara_version.hpp" ||
        fail "the caption is not Alpha ${new_upstream}a: $(cat "${build_dir[0]}/generated/kelvara_version.hpp")"
    release="<release version=\"$new_upstream\" date=\"$(date -u -d "$new_date" +%F)\">"
    grep -qF "$release" "${build_dir[0]}"/packaging/docs/*.metainfo.xml ||
        fail "the metainfo has no $release"
    lintian_shows_no_tag "$changes" "$scratch/lintian.txt"
    echo "release $new_upstream-1 builds, takes its version and date, and lintian shows no tag"
    ;;
mismatched_version)
    add_changelog_entry "$new_upstream"
    cd "$tree"
    for build in -S -b; do
        if dpkg-buildpackage -us -uc "$build" >"$scratch/build.log" 2>&1; then
            fail "a changelog of $new_upstream-1 over project() $old_upstream built ($build)"
        fi
        cat "$scratch/build.log"
        naming_both=$(grep -F "$new_upstream" "$scratch/build.log" | grep -cF "$old_upstream" || true)
        [[ $naming_both -eq 1 ]] ||
            fail "$build: not one line but $naming_both name both $new_upstream and $old_upstream"
        compgen -G "$tree/obj-*" >/dev/null && fail "the build configured before it stopped ($build)"
    done
    echo "a changelog of $new_upstream-1 over project() $old_upstream stops every build at once"
    ;;
repacked_version)
    add_changelog_entry "$old_upstream+ds"
    cp "$tarball" "$scratch/kelvara_$old_upstream+ds.orig.tar.xz"
    cd "$tree"
    dpkg-buildpackage -us -uc -S >"$scratch/build.log" 2>&1 ||
        fail "a changelog of $old_upstream+ds-1 over project() $old_upstream did not build: $(tail -n 20 "$scratch/build.log")"
    [[ -f "$scratch/kelvara_$old_upstream+ds-1.dsc" ]] || fail "no kelvara_$old_upstream+ds-1.dsc"
    echo "a changelog of $old_upstream+ds-1 over project() $old_upstream builds its source package"
    ;;
*) fail "no case $case_name" ;;
esac
