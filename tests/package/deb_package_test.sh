#!/usr/bin/env bash
# Builds the Debian package with cpack and checks it as Debian would and as a player's machine
# would use it: lintian reports no error and no warning; the software-centre metadata and the
# menu entry validate; the launcher sits in usr/games, the game and its audio probe in
# usr/lib/games/kelvara and every asset the build generated in usr/share/games/kelvara; the
# package unpacked under any folder starts the game; the icon is installed at every size in
# the hicolor folder of its real size; the man page, the licence and the changelog are where
# Debian looks for them; the package depends on Debian's SDL2 and fontconfig libraries and
# recommends a libdecor plugin for the window's frame on Wayland.
set -euo pipefail
cpack=$1
build_dir=$2
asset_dir=$3
version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/out/kelvara_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one kelvara_*.deb, got: ${debs[*]}"
deb=${debs[0]}
echo "built $(basename "$deb")"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] ||
    fail "the package's version is $(dpkg-deb -f "$deb" Version), not $version"

# Informational tags may stay; they are printed for whoever reads the log.
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
cat "$work/lintian.txt"
[[ $lintian_status -eq 0 ]] || fail "lintian found errors or warnings (status $lintian_status)"
! grep -qE '^[EW]: ' "$work/lintian.txt" || fail "lintian printed errors or warnings"
echo "lintian: no error, no warning"

# "mode path" per entry of the package, e.g. "-rwxr-xr-x ./usr/games/kelvara"
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$work/contents.txt"
has_entry() {
    grep -qxF -e "$1" "$work/contents.txt"
}

for program in usr/games/kelvara usr/lib/games/kelvara/kelvara \
    usr/lib/games/kelvara/kelvara-audio-probe; do
    has_entry "-rwxr-xr-x ./$program" || fail "no executable $program in the package"
done
for document in usr/share/man/man6/kelvara.6.gz usr/share/doc/kelvara/copyright \
    usr/share/doc/kelvara/changelog.gz; do
    has_entry "-rw-r--r-- ./$document" || fail "no $document in the package"
done

# Every generated asset, whatever the generator makes, at the same place below the data folder.
asset_count=0
while IFS= read -r -d '' asset; do
    relative=${asset#"$asset_dir"/}
    has_entry "-rw-r--r-- ./usr/share/games/kelvara/$relative" || fail "$relative is not in the package"
    asset_count=$((asset_count + 1))
done < <(find "$asset_dir/images" "$asset_dir/font" "$asset_dir/sounds" -type f -print0)
[[ $asset_count -gt 0 ]] || fail "the build folder holds no assets to compare with"
echo "all $asset_count generated assets are in the package"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
grep -qx 'License: MIT' "$root/usr/share/doc/kelvara/copyright" ||
    fail "the copyright file does not give the MIT licence"
zcat "$root/usr/share/man/man6/kelvara.6.gz" | grep -q "kelvara \\\\- " ||
    fail "the man page has no NAME line"

# Unpacked under any folder, the package's own command starts the game up to its menu music,
# on the dummy drivers, and names its version.
[[ "$("$root/usr/games/kelvara" --version)" == "kelvara $version ("*")" ]] ||
    fail "the unpacked command answers --version with '$("$root/usr/games/kelvara" --version)'"
# env runs the launcher, which runs the game, each in the place of the one before: the pid is
# the game's.
env -C / SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/usr/games/kelvara" \
    >"$work/game.txt" 2>&1 &
game_pid=$!
for _ in $(seq 1 300); do
    grep -qxF "Playing menu music" "$work/game.txt" && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
grep -qxF "Playing menu music" "$work/game.txt" ||
    fail "the unpacked game did not reach its menu music: $(cat "$work/game.txt")"
echo "the unpacked package's command starts the game"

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
grep -qF "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo has no release $version"
grep -qF "<launchable type=\"desktop-id\">kelvara.desktop</launchable>" "${metainfo[0]}" ||
    fail "the metainfo does not launch kelvara.desktop"
appstreamcli validate --no-net --strict "${metainfo[0]}" ||
    fail "appstreamcli found issues in $(basename "${metainfo[0]}")"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli found issues in the tree"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line, without versions.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
    libfontconfig1; do
    grep -qxF "$package" <<<"$depends_names" || fail "the package does not depend on $package"
done
# A Wayland desktop that leaves window frames to the programs needs a libdecor plugin for the
# title bar, which SDL's libdecor only recommends.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -qE '(^|, )libdecor-0-plugin-1-cairo \| libdecor-0-plugin-1(,|$)' <<<"$recommends" ||
    fail "the package does not recommend a libdecor plugin"
echo "the Debian package is lintian clean and holds the game, its assets, icons, metadata and documents"
