#!/usr/bin/python3
"""Builds fonts of one glyph each that reach out from their origin by a set number of units,
for the test of how far a glyph the game writes may reach.

Each font holds one glyph, a thin bar on the character "x" that ends exactly EMS ems from the
origin to the right, left, top or bottom, or one unit beyond. The bar is thin, so every box the
tables declare stays small: only the outline reaches so far. Opened at as many points as the
fonts have units to the em, a unit is a pixel. Two more reach as far in other ways: "last" is
the bar to the right on "~", the last character the game writes; "advance" is a small square
on "x" whose advance its tables give as one em, which the glyph's own instructions move out to
the reach when it is drawn at that size, so only the advance that FreeType measures reaches so
far.

Writes right.ttf, left.ttf, up.ttf, down.ttf, last.ttf and advance.ttf, and the same with
"-beyond" before ".ttf", in the folder given.

Usage: make_reaching_fonts.py EMS UNITS_PER_EM FOLDER
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

BAR = 8  # units: the bar's thickness, and its length along the way it reaches
FIXED_TIMESTAMP = 3786825600  # 2024-01-01, so a build makes the same bytes each time


def bar(direction, reach):
    """The bar's corners (x_min, y_min, x_max, y_max), its far end `reach` units out."""
    return {
        "right": (reach - BAR, 0, reach, BAR),
        "left": (-reach, 0, -reach + BAR, BAR),
        "up": (0, reach - BAR, BAR, reach),
        "down": (0, -reach, BAR, -reach + BAR),
    }[direction]


def advance_moved(pixels):
    """Instructions that move the glyph's advance out by `pixels`: SVTCA[x], PUSHB[0] 5 (the
    advance's phantom point follows the square's four points), PUSHW[0] pixels in 26.6, SHPIX."""
    program = ttProgram.Program()
    program.fromBytecode(bytes([0x01, 0xB0, 5, 0xB8]) + (pixels * 64).to_bytes(2, "big") +
                         bytes([0x38]))
    return program


def build(path, units_per_em, kind, reach):
    character, direction = {"last": ("~", "right"), "advance": ("x", None)}.get(kind, ("x", kind))
    x_min, y_min, x_max, y_max = bar(direction, reach) if direction else (0, 0, BAR, BAR)
    pen = TTGlyphPen(None)
    pen.moveTo((x_min, y_min))
    pen.lineTo((x_min, y_max))
    pen.lineTo((x_max, y_max))
    pen.lineTo((x_max, y_min))
    pen.closePath()
    glyph = pen.glyph()
    if kind == "advance":
        glyph.program = advance_moved(reach - units_per_em)
    fb = FontBuilder(units_per_em, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder([".notdef", "glyph"])
    fb.setupCharacterMap({ord(character): "glyph"})
    fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "glyph": glyph})
    fb.setupHorizontalMetrics({".notdef": (units_per_em // 2, 0), "glyph": (units_per_em, x_min)})
    # A pre-program, as every hinted TrueType font has: without one FreeType's auto-hinter
    # would move the bar's edges, and the reach would no longer be exact.
    prep = newTable("prep")
    prep.program = ttProgram.Program()
    prep.program.fromBytecode(bytes([0xB1, 4, 3, 0x8E]))  # PUSHB[2] 4 3, INSTCTRL
    fb.font["prep"] = prep
    ascent, descent = units_per_em * 3 // 4, units_per_em // 4
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    fb.setupNameTable({"familyName": "Kelvara Reach Test", "styleName": "Regular"})
    fb.setupOS2(
        sTypoAscender=ascent,
        sTypoDescender=-descent,
        sTypoLineGap=0,
        usWinAscent=ascent,
        usWinDescent=descent,
    )
    fb.setupPost()
    # The most the programs push, and the longest glyph program, as FreeType may size them.
    fb.font["maxp"].maxStackElements = 2
    if kind == "advance":
        fb.font["maxp"].maxSizeOfInstructions = len(glyph.program.getBytecode())
    fb.setupHead(unitsPerEm=units_per_em, created=FIXED_TIMESTAMP, modified=FIXED_TIMESTAMP)
    fb.save(path)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_reaching_fonts.py EMS UNITS_PER_EM FOLDER")
    ems, units_per_em, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    os.makedirs(folder, exist_ok=True)
    reach = ems * units_per_em
    for kind in ("right", "left", "up", "down", "last", "advance"):
        build(os.path.join(folder, f"{kind}.ttf"), units_per_em, kind, reach)
        build(os.path.join(folder, f"{kind}-beyond.ttf"), units_per_em, kind, reach + 1)


if __name__ == "__main__":
    main()
