// The title logo: "KELVARA" in chunky, frosted letters with snow on top and icicles below.

#include <algorithm>
#include <array>
#include <cmath>

#include "image.hpp"
#include "mask.hpp"
#include "rng.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

// Sizes are in pixels unless they count letter columns or rows. A letter comes to 24 by 32.
constexpr int kWidth = 240;
constexpr int kHeight = 60;
constexpr int kLetterCols = 6;
constexpr int kLetterRows = 8;
constexpr int kBlock = 4;  // pixels per block of the letter art
constexpr int kGap = 5;
constexpr int kLetterWidth = kLetterCols * kBlock;
constexpr int kLetterHeight = kLetterRows * kBlock;
using LetterArt = std::array<const char*, kLetterRows>;

// Rows run from top to bottom and '#' marks a filled block. letter_shapes reads six characters
// from each row without checking its length, so no row may be shorter.
const LetterArt kK = {"##..##", "##.##.", "####..", "###...",
                      "###...", "####..", "##.##.", "##..##"};
const LetterArt kE = {"######", "######", "##....", "#####.",
                      "#####.", "##....", "######", "######"};
const LetterArt kL = {"##....", "##....", "##....", "##....",
                      "##....", "##....", "######", "######"};
const LetterArt kV = {"##..##", "##..##", "##..##", "##..##",
                      "##..##", ".####.", ".####.", "..##.."};
const LetterArt kA = {".####.", "######", "##..##", "##..##",
                      "######", "######", "##..##", "##..##"};
const LetterArt kR = {"#####.", "######", "##..##", "##..##",
                      "#####.", "####..", "##.##.", "##..##"};
const std::array<const LetterArt*, 7> kWord = {&kK, &kE, &kL, &kV, &kA, &kR, &kA};

// Seven letters of 24 and six gaps of 5 make 198. That puts kLeft at 21 - 1 = 20 and kTop at 14 -
// 1 = 13, so the word covers columns 20 to 217 and rows 13 to 44.
constexpr int kWordWidth =
    static_cast<int>(kWord.size()) * kLetterWidth + (static_cast<int>(kWord.size()) - 1) * kGap;
constexpr int kLeft = (kWidth - kWordWidth) / 2 - 1;  // nudged left: the shadow falls right
constexpr int kTop = (kHeight - kLetterHeight) / 2 - 1;

Mask letter_shapes() {
    Mask letters(kWidth, kHeight);
    for (size_t i = 0; i < kWord.size(); ++i) {
        // Letters start 29 pixels apart: the first at 20, the second at 49.
        const int lx = kLeft + static_cast<int>(i) * (kLetterWidth + kGap);
        for (int r = 0; r < kLetterRows; ++r) {
            for (int col = 0; col < kLetterCols; ++col) {
                if ((*kWord[i])[r][col] != '#') {
                    continue;
                }
                for (int y = 0; y < kBlock; ++y) {
                    for (int x = 0; x < kBlock; ++x) {
                        letters.set(lx + col * kBlock + x, kTop + r * kBlock + y);
                    }
                }
            }
        }
    }
    return letters;
}

// Whether the ten pixels from (x, y) in direction `step` (-1 up, 1 down) are clear of letters:
// counters (the holes in A and R) are not open to the sky.
bool open_towards(const Mask& letters, int x, int y, int step) {
    // Starts at 1 to leave out the pixel itself. Ten is more than the 8 pixel height of the holes
    // in A and R, so a probe from inside meets the far side. From rows 13 to 44 the probes stay
    // between rows 3 and 54, within the canvas; a taller word or a longer reach needs a new check.
    for (int d = 1; d <= 10; ++d) {
        if (letters.get(x, y + step * d)) {
            return false;
        }
    }
    return true;
}

// Snow heaped on every upward-facing edge.
Mask snow_caps(const Mask& letters) {
    Mask snow(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 1; y < kHeight; ++y) {
            if (letters.get(x, y) && open_towards(letters, x, y, -1)) {
                // The two sines have unrelated periods, so the heaps look uneven but come out the
                // same on each run. Their sum keeps the depth between 2 and 5.
                const int depth = 2 + static_cast<int>(1.5 + 1.2 * std::sin(x * 0.9) +
                                                       0.8 * std::sin(x * 2.3 + 1.0));
                for (int d = 0; d < depth; ++d) {
                    // Begins one row below the edge pixel: depth 2 covers only the top two rows of
                    // the letter, while depth 5 also rises three rows above it.
                    snow.set(x, y + 1 - d);
                }
            }
        }
    }
    return snow;
}

// Icicles under some of the downward-facing edges.
Mask icicles(const Mask& letters) {
    Rng rng(seed_of(0x717E));
    Mask ice(kWidth, kHeight);
    for (int x = 1; x < kWidth - 1; ++x) {
        for (int y = 0; y < kHeight - 1; ++y) {
            // Letter pixels on both sides keep icicles off the corners. The random draw stands
            // last so that only qualifying pixels use one up; moving it would change the whole
            // pattern.
            if (letters.get(x, y) && open_towards(letters, x, y, 1) && letters.get(x - 1, y) &&
                letters.get(x + 1, y) && rng.chance(0.16)) {
                const int length = 2 + rng.below(5);
                for (int d = 1; d <= length; ++d) {
                    ice.set(x, y + d);
                    // The upper half is two pixels wide and the rest one, which makes a point:
                    // length 5 is wide for two rows and thin for three.
                    if (d <= length / 2) {
                        ice.set(x + 1, y + d);
                    }
                }
            }
        }
    }
    return ice;
}

// A drop shadow (the outlined shape moved down-right, in deep night blue), then the outline.
void draw_shadow_and_outline(Image& img, const Mask& letters, const Mask& snow, const Mask& ice) {
    Mask shape(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (letters.get(x, y) || snow.get(x, y) || ice.get(x, y)) {
                shape.set(x, y);
            }
        }
    }
    const Mask outline = shape.grown(2);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Reading 3 pixels up and left moves the shape 3 pixels down and right. The outline is
            // painted afterwards and covers the shadow where they overlap.
            if (outline.get(x - 3, y - 3)) {
                img.set(x, y, rgb(14, 12, 48, 235));
            }
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (outline.get(x, y)) {
                img.set(x, y, rgb(24, 38, 104));
            }
        }
    }
}

// Ice fill: a banded vertical ramp from pale frost to deep glacier blue, with a bright bevel
// on the lit edges and a darker one on the shaded edges.
Color ice_at(const Mask& letters, int x, int y) {
    const std::array<Color, 5> ramp = {rgb(232, 250, 255), rgb(170, 228, 252), rgb(112, 194, 246),
                                       rgb(70, 146, 228), rgb(50, 104, 200)};
    // Stopping at 0.999 keeps `level` below 4, so the index is at most 3 before dithering and 4
    // after it, the last colour of the ramp.
    const double t = std::clamp((y - kTop) / static_cast<double>(kLetterHeight), 0.0, 0.999);
    const double level = t * (ramp.size() - 1);
    int index = static_cast<int>(level);
    // Ordered dithering between neighbouring colours: row 30 gives level 2.125, so only pixels
    // whose bayer4 threshold is below 0.125 step on to colour 3.
    if (level - index > bayer4(x, y)) {
        ++index;
    }
    Color c = ramp[std::min<size_t>(index, ramp.size() - 1)];
    // Left and top are tested first, so a pixel that is also on a right or bottom edge gets the
    // bright bevel.
    if (!letters.get(x - 1, y) || !letters.get(x, y - 1)) {
        c = mix(c, rgb(255, 255, 255), 0.55);
    } else if (!letters.get(x + 1, y) || !letters.get(x, y + 1)) {
        c = mix(c, rgb(20, 50, 140), 0.45);
    }
    return c;
}

void draw_letters(Image& img, const Mask& letters, const Mask& snow) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (letters.get(x, y)) {
                img.set(x, y, ice_at(letters, x, y));
            }
        }
    }
    // A diagonal glint across the letters, like light on ice.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Sums 0 and 2 give two thin diagonal lines with a gap of one pixel, repeated every 46
            // pixels. Snow is left out so that the glint stays on the ice.
            const int band = (x + y) % 46;
            if (letters.get(x, y) && !snow.get(x, y) && (band == 0 || band == 2)) {
                img.set(x, y, mix(img.get(x, y), rgb(255, 255, 255), 0.6));
            }
        }
    }
}

void draw_snow_and_ice(Image& img, const Mask& letters, const Mask& snow, const Mask& ice) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (ice.get(x, y)) {
                // The left column of an icicle has no ice to its left and gets the pale colour;
                // the second column gets the deeper blue.
                img.set(x, y, ice.get(x - 1, y) ? rgb(120, 200, 250) : rgb(205, 240, 255));
            }
            // Comes after the ice so that snow wins where both masks cover a pixel.
            if (snow.get(x, y)) {
                // Snow is white on top and takes a blue tint where it rests on the letter.
                const bool top_edge = !snow.get(x, y - 1);
                img.set(x, y,
                        top_edge
                            ? rgb(255, 255, 255)
                            : (letters.get(x, y + 1) ? rgb(236, 244, 255) : rgb(200, 222, 250)));
            }
        }
    }
}

void draw_twinkles(Image& img) {
    // Centres lie at (22, 7), (142, 8), (224, 53) and (90, 54). Their arms reach 2 pixels, so all
    // of them fit on the canvas; keep that margin when moving one.
    const int twinkles[][2] = {{kLeft + 2, kTop - 6},
                               {kLeft + 122, kTop - 5},
                               {kWidth - 16, kTop + 40},
                               {kLeft + 70, kHeight - 6}};
    for (const auto& t : twinkles) {
        img.set(t[0], t[1], rgb(255, 255, 255));
        for (int d = 1; d <= 2; ++d) {
            const Color c = rgb(190, 230, 255, d == 1 ? 255 : 150);
            img.set(t[0] - d, t[1], c);
            img.set(t[0] + d, t[1], c);
            img.set(t[0], t[1] - d, c);
            img.set(t[0], t[1] + d, c);
        }
    }
}

}  // namespace

// Snow and icicles are both derived from the letter mask, so it is built first. The drawing steps
// then paint over one another from back to front: shadow and outline, letters, snow and ice,
// twinkles. Swapping them would, for example, let the letters hide the snow lying on their top
// rows.
void write_title(const std::filesystem::path& file) {
    Image img(kWidth, kHeight);
    const Mask letters = letter_shapes();
    const Mask snow = snow_caps(letters);
    const Mask ice = icicles(letters);
    draw_shadow_and_outline(img, letters, snow, ice);
    draw_letters(img, letters, snow);
    draw_snow_and_ice(img, letters, snow, ice);
    draw_twinkles(img);
    img.save_png(file);
}

}  // namespace kelvara::assetgen
