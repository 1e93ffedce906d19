#!/usr/bin/env bash
# Remakes the seed corpora from the game's generated assets, cut down so each seed is small,
# plus the damaged shapes the bad-input table tries (empty, cut in half, garbage). The seeds are
# kept in the repository; run this only to refresh them after the assets change.
#   fuzz/make_seeds.sh [ASSET_DIR]   (default: build)
set -euo pipefail
assets=$(cd "${1:-build}" && pwd)
corpus="$(cd "$(dirname "$0")" && pwd)/corpus"

# EMPTY, HALF and GARBAGE copies of one seed, as the bad-input table damages a file.
damaged_shapes() {
    local seed=$1 stem=$2
    : >"$stem-empty"
    head -c "$(($(stat -c %s "$seed") / 2))" "$seed" >"$stem-cut-short"
    head -c "$(stat -c %s "$seed")" /dev/zero | tr '\0' '#' >"$stem-garbage"
}

rm -rf "$corpus" && mkdir -p "$corpus"/{png,font,wav}

cd "$corpus/png"
cp "$assets/images/icon.png" icon.png
convert "$assets/images/title.png" -crop 8x6+110+24 +repage -strip title-corner.png
convert icon.png -strip -interlace PNG icon-interlaced.png
convert icon.png -strip -colors 8 PNG8:icon-palette.png
damaged_shapes icon.png icon

cd "$corpus/font"
cp "$assets/font/Pixeltype.ttf" pixeltype.ttf
/usr/bin/python3 -m fontTools.subset pixeltype.ttf --text="Level 3" --output-file=level.ttf
damaged_shapes pixeltype.ttf pixeltype

cd "$corpus/wav"
sox "$assets/sounds/snow.wav" snow.wav trim 0 0.01
sox snow.wav -e ima-adpcm snow-ima-adpcm.wav
sox snow.wav -e ms-adpcm snow-ms-adpcm.wav
sox snow.wav -e u-law snow-u-law.wav
sox snow.wav -e floating-point -b 32 -c 2 snow-float-stereo.wav
sox snow.wav -e unsigned -b 8 -r 11025 snow-8-bit.wav
damaged_shapes snow.wav snow
