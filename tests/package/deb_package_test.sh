#!/usr/bin/env bash
# Builds the Debian source and binary packages with dpkg-buildpackage and debhelper, as `make
# package` does, from the upstream tarball (with the unit tests unless DEB_BUILD_OPTIONS says
# nocheck), and checks them as a Debian sponsor would and as a player's machine would use them:
# lintian --pedantic, informational and experimental tags included, reports nothing on the
# .changes (the .dsc and every .deb) that is not overridden with a reason; the man page and
# the metadata show the release date set beside project(); the software-centre metadata and the
# menu entry validate; the launcher sits in usr/games, the game and its audio probe in
# usr/lib/games/kelvara (package kelvara), every asset the build generated in
# usr/share/games/kelvara and the icons in the hicolor folders of their real sizes (package
# kelvara-data); the debug symbols' package holds both programs' build IDs; the man page, the
# licence and the changelog are where Debian looks for them; the packages depend on Debian's
# SDL2 and fontconfig libraries. Then Debian's own runner, autopkgtest, installs the packages on this machine and runs
# debian/tests/ on them, the game is started from another folder, and removing them leaves
# nothing behind. That part changes the machine: as root only, and never over a Kelvara already
# installed. Otherwise the test ends with status 77, which ctest reports as skipped, saying why.
#   deb_package_test.sh ASSET_DIR UPSTREAM_VERSION RELEASE_DATE
asset_dir=$1
upstream_version=$2
release_date=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../support/test_lib.sh
source "$(dirname "$0")/../support/test_lib.sh"
# shellcheck source=lintian_lib.sh
source "$(dirname "$0")/lintian_lib.sh"
work=$scratch
# lintian and autopkgtest leave folders of their own in TMPDIR: here they go with the scratch.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"

bash "$source_dir/packaging/build-debs.sh" "$work/debs" >"$work/build.log" 2>&1 ||
    fail "the package build failed: $(tail -n 40 "$work/build.log")"
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ "$version" == "$upstream_version-"* ]] ||
    fail "debian/changelog's version $version is not the game's $upstream_version"
arch=$(dpkg --print-architecture)
game_deb=$work/debs/kelvara_${version}_$arch.deb
data_deb=$work/debs/kelvara-data_${version}_all.deb
debug_deb=$work/debs/kelvara-dbgsym_${version}_$arch.deb
changes=$work/debs/kelvara_${version}_$arch.changes
for file in "$game_deb" "$data_deb" "$debug_deb" "$changes" "$work/debs/kelvara_$version.dsc"; do
    [[ -f "$file" ]] || fail "no $(basename "$file") among: $(ls "$work/debs")"
done
echo "built $(cd "$work/debs" && echo ./*.deb ./*.dsc)"
grep -E '^(dpkg-[a-z]*: )?(error|E): ' "$work/build.log" && fail "the package build printed errors"

lintian_shows_no_tag "$changes" "$work/lintian.txt"
echo "lintian --pedantic on the source and binary packages: no tag"

# "package mode path" per entry of the packages, e.g. "kelvara -rwxr-xr-x ./usr/games/kelvara"
for deb in "$game_deb" "$data_deb"; do
    dpkg-deb -c "$deb" | awk -v package="$(dpkg-deb -f "$deb" Package)" '{print package, $1, $6}'
done >"$work/contents.txt"
has_entry() {
    grep -qxF -e "$1" "$work/contents.txt"
}

for program in usr/games/kelvara usr/lib/games/kelvara/kelvara \
    usr/lib/games/kelvara/kelvara-audio-probe; do
    has_entry "kelvara -rwxr-xr-x ./$program" || fail "no executable $program in kelvara"
done
for document in usr/share/man/man6/kelvara.6.gz usr/share/doc/kelvara/copyright \
    usr/share/doc/kelvara/changelog.Debian.gz; do
    has_entry "kelvara -rw-r--r-- ./$document" || fail "no $document in kelvara"
done

# Every generated asset, whatever the generator makes, at the same place below the data folder.
asset_count=0
while IFS= read -r -d '' asset; do
    relative=${asset#"$asset_dir"/}
    has_entry "kelvara-data -rw-r--r-- ./usr/share/games/kelvara/$relative" ||
        fail "$relative is not in kelvara-data"
    asset_count=$((asset_count + 1))
done < <(find "$asset_dir/images" "$asset_dir/font" "$asset_dir/sounds" -type f -print0)
[[ $asset_count -gt 0 ]] || fail "the build folder holds no assets to compare with"
echo "all $asset_count generated assets are in kelvara-data"

root=$work/root
for deb in "$game_deb" "$data_deb"; do
    dpkg-deb -x "$deb" "$root"
done
grep -qx 'License: Expat' "$root/usr/share/doc/kelvara/copyright" ||
    fail "the copyright file does not give the Expat licence"
zcat "$root/usr/share/man/man6/kelvara.6.gz" | grep -q "kelvara \\\\- " ||
    fail "the man page has no NAME line"

# The debug symbols are those of the two programs the game's package holds.
dpkg-deb -x "$debug_deb" "$work/debug"
for program in kelvara kelvara-audio-probe; do
    build_id=$(readelf -n "$root/usr/lib/games/kelvara/$program" | sed -n 's/^ *Build ID: //p')
    [[ -f "$work/debug/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ]] ||
        fail "kelvara-dbgsym has no debug symbols for $program (build ID '$build_id')"
done
echo "kelvara-dbgsym holds both programs' debug symbols"

# Runs a command from / with the dummy drivers until the game prints that its menu music plays.
menu_music_or_ended() { printed "Playing menu music" || process_gone "$game_pid"; }
reaches_menu_music() {
    start_game "$1" -C / SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    wait_for "$1 neither reached its menu music nor ended" menu_music_or_ended
    printed "Playing menu music" || fail "$1 did not reach its menu music: $(cat "$out" "$err")"
    stop_process "$game_pid"
}

# Unpacked under any folder, the packages' own command starts the game and names its version.
[[ "$("$root/usr/games/kelvara" --version)" == "kelvara $upstream_version ("*")" ]] ||
    fail "the unpacked command answers --version with '$("$root/usr/games/kelvara" --version)'"
reaches_menu_music "$root/usr/games/kelvara"
echo "the unpacked packages' command starts the game"

desktop="$root/usr/share/applications/kelvara.desktop"
[[ -f "$desktop" ]] || fail "no menu entry share/applications/kelvara.desktop"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
grep -qxE 'Categories=(.*;)?Game;.*' "$desktop" || fail "the menu entry is not in the Game category"
exec_command=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$root/usr/games/$exec_command" ]] || fail "the menu entry runs '$exec_command', not in usr/games"

# The icon at every size a desktop asks for, each in the folder that names its real size, the
# 32 pixel one being the game's own window icon.
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png"
    [[ -f "$icon" ]] || fail "no ${size}x${size} hicolor icon named '$icon_name'"
    real_size=$(identify -format '%wx%h' "$icon")
    [[ "$real_size" == "${size}x${size}" ]] || fail "a $real_size icon sits in the ${size}x${size} folder"
done
cmp -s "$root/usr/share/icons/hicolor/32x32/apps/$icon_name.png" "$asset_dir/images/icon.png" ||
    fail "the 32 pixel menu icon is not the game's icon"
echo "the menu entry and its icons at every size are in place"

# Software centres: the metadata validates on its own and together with the entry and icons.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] || fail "no single metainfo file: ${metainfo[*]}"
grep -qF "<release version=\"$upstream_version\"" "${metainfo[0]}" ||
    fail "the metainfo has no release $upstream_version"
grep -qF "<launchable type=\"desktop-id\">kelvara.desktop</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch kelvara.desktop"
appstreamcli validate --no-net --strict "${metainfo[0]}" ||
    fail "appstreamcli found issues in $(basename "${metainfo[0]}")"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli found issues in the tree"

# The release date the metadata and the man page show is upstream's, set beside project().
grep -qF "<release version=\"$upstream_version\" date=\"$release_date\"" "${metainfo[0]}" ||
    fail "the metainfo does not date release $upstream_version $release_date: $(grep '<release ' "${metainfo[0]}")"
man_heading=$(zcat "$root/usr/share/man/man6/kelvara.6.gz" | grep -m 1 '^\.TH ')
[[ $man_heading == ".TH KELVARA 6 \"$release_date\" "* ]] ||
    fail "the man page is not dated $release_date: $man_heading"
echo "the metadata and the man page are dated $release_date, the release's date"

depends=$(dpkg-deb -f "$game_deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line, without versions.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in kelvara-data libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 \
    libsdl2-mixer-2.0-0 libfontconfig1; do
    grep -qxF "$package" <<<"$depends_names" || fail "kelvara does not depend on $package"
done
echo "the Debian packages are lintian clean and hold the game, its assets, icons, metadata and documents"

# Installed for real by autopkgtest, which runs debian/tests/ on them, started from another
# folder, and removed without a trace. This changes the machine, so only as root, and never over
# a Kelvara the machine already has: otherwise skipped (77), never passed.
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIPPED: not root, so the packages are not installed and tested as installed"
    exit 77
fi
for package in kelvara kelvara-data kelvara-dbgsym; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ -n "$status" && "$status" != not-installed ]]; then
        echo "SKIPPED: $package is already on this machine, so the packages are not installed here"
        exit 77
    fi
done
# Those of the three that are on the machine: apt refuses a name it does not know.
purge_packages() {
    local present
    mapfile -t present < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' kelvara \
        kelvara-data kelvara-dbgsym 2>/dev/null | awk '$1 != "not-installed" { print $2 }')
    ((${#present[@]} == 0)) || apt-get -o DPkg::Lock::Timeout=600 purge -y -qq "${present[@]}"
}
when_finished purge_packages
# apt reads autopkgtest's archive of the packages, made in TMPDIR, as its own unprivileged user.
chmod go+rx "$scratch" "$TMPDIR"
autopkgtest_status=0
autopkgtest --output-dir="$work/autopkgtest" "$changes" -- null >"$work/autopkgtest.log" 2>&1 ||
    autopkgtest_status=$?
[[ $autopkgtest_status -eq 0 ]] ||
    fail "autopkgtest ended with status $autopkgtest_status: $(tail -n 60 "$work/autopkgtest.log")"
# Every test of debian/tests/control ran and passed.
while read -r test_name; do
    grep -E "^$test_name +PASS" "$work/autopkgtest/summary" ||
        fail "autopkgtest did not pass $test_name: $(cat "$work/autopkgtest/summary")"
done < <(sed -n 's/^Tests: *//p' "$source_dir/debian/tests/control" | tr -s ' ,' '\n')
[[ "$(command -v kelvara || PATH=$PATH:/usr/games command -v kelvara)" == /usr/games/kelvara ]] ||
    fail "no kelvara command in /usr/games after the install"
reaches_menu_music /usr/games/kelvara
echo "the installed game starts from another folder"

purge_packages >"$work/purge.log" 2>&1 || fail "removing the packages failed: $(cat "$work/purge.log")"
# Nothing of either package is left: no file, and no folder that no other package owns.
while read -r _ mode path; do
    path=${path#.}
    [[ "$path" == / ]] && continue
    if [[ $mode == d* ]]; then
        if [[ -d "$path" ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
            fail "removing the packages left the folder $path behind"
        fi
    elif [[ -e "$path" || -L "$path" ]]; then
        fail "removing the packages left $path behind"
    fi
done <"$work/contents.txt"
echo "removing both packages leaves nothing behind"
