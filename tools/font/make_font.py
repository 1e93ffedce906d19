#!/usr/bin/python3
"""Builds Kelvara's pixel font, "Kelvara Pixel" (the file font/Pixeltype.ttf), from our own
glyph art in pixeltype_glyphs.txt.

Every lit pixel of the art becomes a square of CELL font units. Squares that touch are
merged into one outline so that rasterisers never see overlapping contours, which keeps
edges crisp and avoids seams inside strokes.

Usage: make_font.py OUTPUT.ttf
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

UNITS_PER_EM = 1024
# Sixteen pixels to the em: small enough that a button label at 50 px fits its 280 pixel box
# and a tutorial line at 60 px fits the window; the hinting below keeps every font pixel a
# whole number of screen pixels at the sizes where it is not one already.
CELL = 64
CAP_ROWS = 7  # rows from the cap height down to the baseline
ASCENT = 8 * CELL  # one row of headroom above the capitals
DESCENT = 2 * CELL  # descenders of g, j, p, q, y and the comma
LINE_GAP = 1 * CELL
# A fixed date keeps the file byte-identical between builds (2024-01-01, in seconds since
# 1904-01-01 as TrueType counts).
FIXED_TIMESTAMP = 3786825600

HERE = os.path.dirname(os.path.abspath(__file__))


def read_glyph_art(path):
    """Returns {character: [row strings]} from the glyph art file."""
    glyphs = {}
    current = None
    with open(path, encoding="ascii") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") and current is None:
                continue
            if line.startswith("@"):
                name = line[1:]
                current = " " if name == "space" else name
                if len(current) != 1:
                    raise ValueError(f"bad glyph header {line!r}")
                if current in glyphs:
                    raise ValueError(f"glyph {current!r} drawn twice")
                glyphs[current] = []
            elif line == "":
                current = None
            elif current is not None:
                glyphs[current].append(line)
    for ch, rows in glyphs.items():
        widths = {len(r) for r in rows}
        if len(widths) != 1 or len(rows) > CAP_ROWS + 2 or not rows:
            raise ValueError(f"glyph {ch!r} has ragged or too many rows")
        if any(c not in "#." for r in rows for c in r):
            raise ValueError(f"glyph {ch!r} uses characters other than # and .")
    return glyphs


def pixels_of(rows):
    """Lit pixels as (x, y) cells, y counted upwards from the baseline."""
    return {
        (x, CAP_ROWS - 1 - r)
        for r, row in enumerate(rows)
        for x, c in enumerate(row)
        if c == "#"
    }


def trace_outlines(pixels):
    """Merges pixel squares into closed contours, clockwise around ink (y up)."""
    edges = set()
    for x, y in pixels:
        corners = [(x, y), (x, y + 1), (x + 1, y + 1), (x + 1, y)]
        for i in range(4):
            a, b = corners[i], corners[(i + 1) % 4]
            if (b, a) in edges:
                edges.remove((b, a))  # shared with a neighbour: inside the shape
            else:
                edges.add((a, b))
    outgoing = {}
    for a, b in sorted(edges):
        outgoing.setdefault(a, []).append(b)

    contours = []
    while outgoing:
        start = min(outgoing)
        contour = [start]
        prev = None
        point = start
        while True:
            choices = outgoing[point]
            if len(choices) > 1 and prev is not None:
                # Two squares meet only at this corner. Turning right keeps each
                # contour around a single connected blob.
                dx, dy = point[0] - prev[0], point[1] - prev[1]
                right = (point[0] + dy, point[1] - dx)
                nxt = right if right in choices else choices[0]
            else:
                nxt = choices[0]
            choices.remove(nxt)
            if not choices:
                del outgoing[point]
            prev, point = point, nxt
            if point == start:
                break
            contour.append(point)
        contours.append(drop_straight_points(contour))
    return contours


def drop_straight_points(contour):
    kept = []
    n = len(contour)
    for i in range(n):
        a, b, c = contour[i - 1], contour[i], contour[(i + 1) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) != (b[1] - a[1]) * (c[0] - b[0]):
            kept.append(b)
    return kept


def draw_glyph(pixels):
    pen = TTGlyphPen(None)
    for contour in trace_outlines(pixels):
        pen.moveTo((contour[0][0] * CELL, contour[0][1] * CELL))
        for x, y in contour[1:]:
            pen.lineTo((x * CELL, y * CELL))
        pen.closePath()
    return pen.glyph()


def grid_fit(glyph):
    """Adds TrueType instructions that round every outline point to the pixel grid.

    At sizes where a font pixel is not a whole number of screen pixels (2.5 at 25 px),
    an unhinted pixel font comes out blurry. Rounding each point, first across and then
    down, makes every font pixel 2 or 3 screen pixels with hard edges. Points that share
    a coordinate round the same way, so strokes stay straight and even.
    """
    count = len(glyph.coordinates) if glyph.numberOfContours > 0 else 0
    code = []
    for axis in (1, 0):  # SVTCA[x-axis], SVTCA[y-axis]
        code.append(axis)
        for first in range(0, count, 255):
            points = list(range(first, min(count, first + 255)))
            code += [0x40, len(points)] + points  # NPUSHB
            code += [0x2F] * len(points)  # MDAP[round]
    program = ttProgram.Program()
    program.fromBytecode(bytes(code))
    glyph.program = program
    return len(code), count


def notdef_pixels():
    """A hollow box, so a missing character is obvious instead of invisible."""
    box = set()
    for x in range(5):
        for y in range(7):
            if x in (0, 4) or y in (0, 6):
                box.add((x, y))
    return box


def glyph_name(ch):
    return "space" if ch == " " else f"uni{ord(ch):04X}"


def build(out_path):
    art = read_glyph_art(os.path.join(HERE, "pixeltype_glyphs.txt"))
    missing = [chr(c) for c in range(32, 127) if chr(c) not in art]
    if missing:
        raise ValueError(f"no art for {''.join(missing)!r}")

    order = [".notdef"] + [glyph_name(chr(c)) for c in range(32, 127)]
    glyphs = {".notdef": draw_glyph(notdef_pixels())}
    metrics = {".notdef": (6 * CELL, 0)}
    cmap = {}
    for c in range(32, 127):
        ch = chr(c)
        name = glyph_name(ch)
        pixels = pixels_of(art[ch])
        glyphs[name] = draw_glyph(pixels)
        width = len(art[ch][0])
        lsb = min(x for x, _ in pixels) * CELL if pixels else 0
        metrics[name] = ((width + 1) * CELL, lsb)
        cmap[c] = name

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    longest_program = max_points = 0
    for glyph in glyphs.values():
        size, points = grid_fit(glyph)
        longest_program = max(longest_program, size)
        max_points = max(max_points, points)
    # FreeType only honours moves across the baseline direction when the font opts in to
    # native ClearType hinting (INSTCTRL selector 3), so the pre-program says so.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(bytes([0xB1, 4, 3, 0x8E]))  # PUSHB[2] 4 3, INSTCTRL
    fb.font["prep"] = prep
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=LINE_GAP)
    fb.setupNameTable(
        {
            "copyright": "Copyright (c) 2026 The Kelvara developers",
            "familyName": "Kelvara Pixel",
            "styleName": "Regular",
            "uniqueFontIdentifier": "KelvaraPixel-Regular-1.000",
            "fullName": "Kelvara Pixel Regular",
            "version": "Version 1.000",
            "psName": "KelvaraPixel-Regular",
            "licenseDescription": "MIT License",
        }
    )
    fb.setupOS2(
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=LINE_GAP,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        sxHeight=5 * CELL,
        sCapHeight=CAP_ROWS * CELL,
        fsSelection=(1 << 6) | (1 << 7),  # REGULAR, USE_TYPO_METRICS
        achVendID="KLVR",
        # Installable embedding: the font is ours and under the MIT licence, so documents
        # and programs may carry it without restriction.
        fsType=0,
        usWeightClass=400,
        version=4,
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-CELL, underlineThickness=CELL)
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.font["head"].fontRevision = 1.0
    # Baseline at y=0, left sidebearing at x=0, and whole-number ppem for the hinting.
    fb.font["head"].flags = 0b1011
    maxp = fb.font["maxp"]
    maxp.maxSizeOfInstructions = longest_program
    maxp.maxStackElements = min(max_points, 255) + 8
    maxp.maxZones = 1

    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    tmp = out_path + ".tmp"
    fb.save(tmp)
    os.replace(tmp, out_path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_font.py OUTPUT.ttf")
    build(sys.argv[1])
