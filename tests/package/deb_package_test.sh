#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what a player's machine would get: the
# launcher, the game and its audio probe as executables, every asset the build generated
# under share/kelvara, a valid menu entry in the Game category whose command and icon exist,
# the icon in the hicolor folder of its real size, and dependencies on Debian's SDL2 and
# fontconfig libraries.
set -euo pipefail
cpack=$1
build_dir=$2
asset_dir=$3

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

# "mode path" per entry of the package, e.g. "-rwxr-xr-x ./usr/bin/kelvara"
dpkg-deb -c "$deb" | awk '{print $1, $6}' >"$work/contents.txt"
has_entry() {
    grep -qxF -e "$1" "$work/contents.txt"
}

for program in usr/bin/kelvara usr/libexec/kelvara/kelvara usr/libexec/kelvara/kelvara-audio-probe; do
    has_entry "-rwxr-xr-x ./$program" || fail "no executable $program in the package"
done

# Every generated asset, whatever the generator makes, at the same place below share/kelvara.
asset_count=0
while IFS= read -r -d '' asset; do
    relative=${asset#"$asset_dir"/}
    has_entry "-rw-r--r-- ./usr/share/kelvara/$relative" || fail "$relative is not in the package"
    asset_count=$((asset_count + 1))
done < <(find "$asset_dir/images" "$asset_dir/font" "$asset_dir/sounds" -type f -print0)
[[ $asset_count -gt 0 ]] || fail "the build folder holds no assets to compare with"
echo "all $asset_count generated assets are in the package"

dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/kelvara.desktop"
[[ -f "$desktop" ]] || fail "no menu entry share/applications/kelvara.desktop"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
grep -qxE 'Categories=(.*;)?Game;.*' "$desktop" || fail "the menu entry is not in the Game category"
exec_command=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$work/root/usr/bin/$exec_command" ]] || fail "the menu entry runs '$exec_command', not in usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
icons=("$work"/root/usr/share/icons/hicolor/*/apps/"$icon_name".png)
[[ ${#icons[@]} -eq 1 && -f "${icons[0]}" ]] || fail "no hicolor icon named '$icon_name'"
icon_folder=$(basename "$(dirname "$(dirname "${icons[0]}")")")
icon_size=$(identify -format '%wx%h' "${icons[0]}")
[[ "$icon_folder" == "$icon_size" ]] || fail "a $icon_size icon sits in the $icon_folder folder"
cmp -s "${icons[0]}" "$asset_dir/images/icon.png" || fail "the menu icon is not the game's icon"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names alone, one a line, without versions.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
    libfontconfig1; do
    grep -qxF "$package" <<<"$depends_names" || fail "the package does not depend on $package"
done
echo "the Debian package holds the game, its assets, menu entry and icon, and its dependencies"
