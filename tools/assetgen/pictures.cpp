// The window icon and the title logo.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "image.hpp"
#include "rng.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

// A bool mask the size of a picture, used to build up shapes before colouring them.
class Mask {
  public:
    Mask(int w, int h) : w_(w), h_(h), bits_(static_cast<size_t>(w) * h, false) {}
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<size_t>(y) * w_ + x];
    }
    void set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) {
            bits_[static_cast<size_t>(y) * w_ + x] = v;
        }
    }
    // Grows the shape by r pixels in the eight directions (a chunky pixel-art outline).
    Mask grown(int r) const {
        Mask out(w_, h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                for (int dy = -r; dy <= r && !out.get(x, y); ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        // Cut the far corners so the outline is rounded, not boxy.
                        if (std::abs(dx) + std::abs(dy) <= r + r / 2 && get(x + dx, y + dy)) {
                            out.set(x, y);
                            break;
                        }
                    }
                }
            }
        }
        return out;
    }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int w_, h_;
    std::vector<bool> bits_;
};

// The icon: a shaded snowball.

void draw_icon(Image& img) {
    const int size = img.width();
    const double c = (size - 1) / 2.0;
    const double radius = size * 0.42;
    // Light comes from the upper left, towards the viewer.
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const std::array<Color, 5> ramp = {rgb(62, 88, 160), rgb(112, 150, 210), rgb(172, 205, 240),
                                       rgb(226, 240, 255), rgb(255, 255, 255)};
    const Color outline = rgb(28, 36, 86);
    Rng rng(seed_of(0x1C0));

    Mask ball(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x - c) / radius, dy = (y - c) / radius;
            // A slightly lumpy rim so it reads as packed snow, not a billiard ball.
            const double angle = std::atan2(dy, dx);
            const double lump =
                1.0 + 0.02 * std::sin(angle * 5.0 + 0.6) + 0.015 * std::sin(angle * 9.0 + 2.0);
            if (dx * dx + dy * dy <= lump * lump) {
                ball.set(x, y);
            }
        }
    }
    // A soft shadow under the ball helps it stand out on light window decorations.
    for (int x = 0; x < size; ++x) {
        const double t = (x - c) / (radius * 0.9);
        if (std::abs(t) < 1.0) {
            const int y = static_cast<int>(c + radius + 1);
            img.set(x, y, rgb(20, 30, 70, static_cast<int>(110 * (1.0 - t * t))));
        }
    }
    const Mask rim = ball.grown(1);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (rim.get(x, y) && !ball.get(x, y)) {
                img.set(x, y, outline);
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!ball.get(x, y)) {
                continue;
            }
            const double dx = (x - c) / radius, dy = (y - c) / radius;
            const double dz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
            double light = std::max(0.0, dx * lx + dy * ly + dz * lz);
            light = 0.15 + 0.95 * light;
            // Bounce light from the snow below brightens the lower rim a little.
            light += 0.18 * std::max(0.0, dy) * (1.0 - dz);
            // Packed-snow texture: a little noise before quantising to the palette.
            light += 0.10 * rng.noise();
            const double level = std::clamp(light, 0.0, 0.999) * (ramp.size() - 1);
            int index = static_cast<int>(level);
            if (level - index > bayer4(x, y)) {
                ++index;
            }
            img.set(x, y, ramp[std::min<size_t>(index, ramp.size() - 1)]);
        }
    }
    // A crisp glint where the light hits.
    const int gx = static_cast<int>(c - radius * 0.42), gy = static_cast<int>(c - radius * 0.5);
    img.set(gx, gy, rgb(255, 255, 255));
    img.set(gx + 1, gy, rgb(255, 255, 255));
    img.set(gx, gy + 1, rgb(255, 255, 255));
    // A sparkle off to the upper right: a cross of light outside the ball.
    const int sx = size - 5, sy = 4;
    const Color sparkle = rgb(235, 248, 255);
    for (int d = -2; d <= 2; ++d) {
        img.set(sx + d, sy, mix(sparkle, rgb(160, 210, 255), std::abs(d) / 2.0));
        img.set(sx, sy + d, mix(sparkle, rgb(160, 210, 255), std::abs(d) / 2.0));
    }
}

// The title: "KELVARA" in chunky, frosted letters.

constexpr int kLetterCols = 6;
constexpr int kLetterRows = 8;
using LetterArt = std::array<const char*, kLetterRows>;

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

void draw_title(Image& img) {
    const int w = img.width(), h = img.height();
    const int block = 4;  // pixels per block of the letter art
    const int gap = 5;
    const std::array<const LetterArt*, 7> word = {&kK, &kE, &kL, &kV, &kA, &kR, &kA};
    const int letter_w = kLetterCols * block, letter_h = kLetterRows * block;
    const int total_w = static_cast<int>(word.size()) * letter_w + (word.size() - 1) * gap;
    const int left = (w - total_w) / 2 - 1;  // nudged left: the shadow falls to the right
    const int top = (h - letter_h) / 2 - 1;
    Rng rng(seed_of(0x717E));

    Mask letters(w, h);
    for (size_t i = 0; i < word.size(); ++i) {
        const int lx = left + static_cast<int>(i) * (letter_w + gap);
        for (int r = 0; r < kLetterRows; ++r) {
            for (int col = 0; col < kLetterCols; ++col) {
                if ((*word[i])[r][col] != '#') {
                    continue;
                }
                for (int y = 0; y < block; ++y) {
                    for (int x = 0; x < block; ++x) {
                        letters.set(lx + col * block + x, top + r * block + y);
                    }
                }
            }
        }
    }

    // Snow heaped on every upward-facing edge, and icicles under the downward ones.
    // Counters (the holes in A and R) stay clear: only edges open to the sky get snow.
    auto open_above = [&](int x, int y) {
        for (int d = 1; d <= 10; ++d) {
            if (letters.get(x, y - d)) {
                return false;
            }
        }
        return true;
    };
    auto open_below = [&](int x, int y) {
        for (int d = 1; d <= 10; ++d) {
            if (letters.get(x, y + d)) {
                return false;
            }
        }
        return true;
    };
    Mask snow(w, h), ice(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 1; y < h; ++y) {
            if (letters.get(x, y) && open_above(x, y)) {
                const int depth = 2 + static_cast<int>(1.5 + 1.2 * std::sin(x * 0.9) +
                                                       0.8 * std::sin(x * 2.3 + 1.0));
                for (int d = 0; d < depth; ++d) {
                    snow.set(x, y + 1 - d);
                }
            }
        }
    }
    for (int x = 1; x < w - 1; ++x) {
        for (int y = 0; y < h - 1; ++y) {
            if (letters.get(x, y) && open_below(x, y) && letters.get(x - 1, y) &&
                letters.get(x + 1, y) && rng.chance(0.16)) {
                const int length = 2 + rng.below(5);
                for (int d = 1; d <= length; ++d) {
                    ice.set(x, y + d);
                    if (d <= length / 2) {
                        ice.set(x + 1, y + d);
                    }
                }
            }
        }
    }
    Mask shape(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (letters.get(x, y) || snow.get(x, y) || ice.get(x, y)) {
                shape.set(x, y);
            }
        }
    }
    const Mask outline = shape.grown(2);

    // Drop shadow: the outlined shape moved down-right, in deep night blue.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (outline.get(x - 3, y - 3)) {
                img.set(x, y, rgb(14, 12, 48, 235));
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (outline.get(x, y)) {
                img.set(x, y, rgb(24, 38, 104));
            }
        }
    }
    // Ice fill: a banded vertical ramp from pale frost to deep glacier blue, with a bright
    // bevel on the lit edges and a darker one on the shaded edges.
    const std::array<Color, 5> ramp = {rgb(232, 250, 255), rgb(170, 228, 252), rgb(112, 194, 246),
                                       rgb(70, 146, 228), rgb(50, 104, 200)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!letters.get(x, y)) {
                continue;
            }
            const double t = std::clamp((y - top) / static_cast<double>(letter_h), 0.0, 0.999);
            const double level = t * (ramp.size() - 1);
            int index = static_cast<int>(level);
            if (level - index > bayer4(x, y)) {
                ++index;
            }
            Color c = ramp[std::min<size_t>(index, ramp.size() - 1)];
            if (!letters.get(x - 1, y) || !letters.get(x, y - 1)) {
                c = mix(c, rgb(255, 255, 255), 0.55);
            } else if (!letters.get(x + 1, y) || !letters.get(x, y + 1)) {
                c = mix(c, rgb(20, 50, 140), 0.45);
            }
            img.set(x, y, c);
        }
    }
    // A diagonal glint across the letters, like light on ice.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int band = (x + y) % 46;
            if (letters.get(x, y) && !snow.get(x, y) && (band == 0 || band == 2)) {
                img.set(x, y, mix(img.get(x, y), rgb(255, 255, 255), 0.6));
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (ice.get(x, y)) {
                img.set(x, y, ice.get(x - 1, y) ? rgb(120, 200, 250) : rgb(205, 240, 255));
            }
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
    // Twinkles around the word.
    const int twinkles[][2] = {
        {left + 2, top - 6}, {left + 122, top - 5}, {w - 16, top + 40}, {left + 70, h - 6}};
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

void write_icon(const std::filesystem::path& file) {
    Image img(32, 32);
    draw_icon(img);
    img.save_png(file);
}

void write_title(const std::filesystem::path& file) {
    Image img(240, 60);
    draw_title(img);
    img.save_png(file);
}

}  // namespace kelvara::assetgen
