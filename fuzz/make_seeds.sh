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

# The chunks SDL_mixer's music reader takes in besides a format and the data: text tags, sample
# loops, and a format after the data, which it reads too. The libraries carry no coverage
# counters, so the fuzzer cannot feel its way into how they read a file: only seeds that hold
# such chunks bring its mutations there.
/usr/bin/python3 - snow.wav <<'PY'
import struct
import sys

def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + b"\0" * (len(body) % 2)

def chunks(riff):
    at, found = 12, []
    while at + 8 <= len(riff):
        tag, length = riff[at:at + 4], struct.unpack("<I", riff[at + 4:at + 8])[0]
        found.append((tag, riff[at + 8:at + 8 + length]))
        at += 8 + length + length % 2
    return found

def wave(parts):
    body = b"WAVE" + b"".join(chunk(tag, data) for tag, data in parts)
    return b"RIFF" + struct.pack("<I", len(body)) + body

parts = dict(chunks(open(sys.argv[1], "rb").read()))
tags = b"INFO" + chunk(b"INAM", b"Snow\0") + chunk(b"IART", b"Kelvara\0")
loops = struct.pack("<9I", 0, 0, 0, 60, 0, 0, 0, 1, 0) + struct.pack("<6I", 0, 0, 0, 100, 0, 1)
open("snow-tagged.wav", "wb").write(
    wave([(b"fmt ", parts[b"fmt "]), (b"LIST", tags), (b"smpl", loops), (b"data", parts[b"data"])]))
open("snow-format-after-data.wav", "wb").write(
    wave([(b"fmt ", parts[b"fmt "]), (b"data", parts[b"data"]), (b"fmt ", parts[b"fmt "])]))
PY
