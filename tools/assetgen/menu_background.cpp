// The animated winter night behind the main menu.
//
// The menu shows frames 1..14 in a loop, so everything that moves here is periodic over
// kLoop frames: snowflakes travel along closed chains (after one loop each flake stands
// exactly where the next flake of its chain started), stars twinkle and smoke rises with
// the same period. The upper sky is left partly transparent on purpose: the menu fills the
// window with a slowly pulsing purple first, which glows through it.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "image.hpp"
#include "rng.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kLoop = 14;
constexpr double kTau = 6.283185307179586;

double loop_phase(int frame) {
    return kTau * (frame % kLoop) / kLoop;
}

double tri(double v) {
    return std::abs(v - std::floor(v) - 0.5) * 2.0;
}

// Jagged mountains: overlapping triangle waves. The broad shape alone decides which
// flank faces the moon, so the small teeth don't stripe the shading.
double far_shape(int x) {
    return 118.0 - 26.0 * tri(x / 97.0 + 0.3) - 14.0 * tri(x / 41.0 + 0.7);
}
double far_ridge(int x) {
    return far_shape(x) - 5.0 * tri(x / 13.0 + 0.1);
}

double hill_line(int x) {
    return 142.0 + 7.0 * std::sin(x * 0.021 + 1.0) + 4.0 * std::sin(x * 0.053 + 0.3);
}

double ground_line(int x) {
    return 170.0 + 5.0 * std::sin(x * 0.017 + 2.0);
}

void draw_sky(Image& img, int frame) {
    const Color top = rgb(6, 8, 34), bottom = rgb(74, 58, 128);
    for (int y = 0; y < kHeight; ++y) {
        const double t = std::min(1.0, y / 125.0);
        for (int x = 0; x < kWidth; ++x) {
            // Eight dithered bands read as pixel art rather than a smooth airbrush.
            const double band = std::floor(t * 8.0 + bayer4(x, y) - 0.5) / 8.0;
            const double b = std::clamp(band, 0.0, 1.0);
            Color c = mix(top, bottom, b);
            c.a = static_cast<uint8_t>(135 + 80 * b);
            img.set(x, y, c);
        }
    }
    // An aurora ribbon drifting slowly.
    const double p = loop_phase(frame);
    for (int x = 0; x < kWidth; ++x) {
        const double centre =
            40.0 + 12.0 * std::sin(x * 0.018 + 0.4) + 4.0 * std::sin(x * 0.05 + p);
        const double curtain = 0.7 + 0.3 * std::sin(x * 0.11 + 2.0 * std::sin(x * 0.031) + p);
        for (int y = 8; y < 80; ++y) {
            const double d = (y - centre) / 9.0;
            // Curtains hang down from the ribbon: fade slowly below, quickly above.
            const double fall = d < 0 ? std::exp(-d * d * 2.0) : std::exp(-d * 0.45);
            const double v = fall * curtain;
            const double level = std::floor(v * 4.0 + bayer4(x, y) - 0.5) / 4.0;
            if (level > 0) {
                img.blend(x, y, rgb(90, 240, 180, 100), level);
            }
        }
    }
}

void draw_stars(Image& img, int frame) {
    Rng rng(seed_of(0x57A2));
    for (int i = 0; i < 90; ++i) {
        const int x = rng.below(kWidth);
        const int y = rng.below(105);
        const double base = rng.range(0.35, 1.0);
        const double phase = rng.range(0, kTau);
        const bool twinkles = rng.chance(0.4);
        const int tint = rng.below(3);
        double v = base;
        if (twinkles) {
            v *= 0.55 + 0.45 * std::sin(loop_phase(frame) + phase);
        }
        const Color c = tint == 0   ? rgb(255, 244, 210)
                        : tint == 1 ? rgb(210, 226, 255)
                                    : rgb(255, 255, 255);
        img.blend(x, y, c, v);
        if (base > 0.93) {
            // The brightest few get little crosses.
            for (const auto& d : {std::array{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                img.blend(x + d[0], y + d[1], c, v * 0.5);
            }
        }
    }
}

void draw_moon(Image& img) {
    const double cx = 238, cy = 36, r = 12;
    for (int y = 0; y < 80; ++y) {
        for (int x = 190; x < kWidth; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d > r && d < r + 9) {
                // Halo, dithered in steps.
                const double glow = 0.4 * (1.0 - (d - r) / 9.0);
                const double level = std::floor(glow * 4.0 + bayer4(x, y)) / 4.0;
                if (level > 0) {
                    img.blend(x, y, rgb(210, 220, 255, 255), level * 0.6);
                }
            }
        }
    }
    const std::array<std::array<double, 3>, 5> craters = {
        {{-4, -3, 2.6}, {3, 4, 3.2}, {5, -5, 1.6}, {-5, 5, 1.5}, {1, -1, 1.2}}};
    for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y) {
        for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
            const double dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > r * r) {
                continue;
            }
            Color c = rgb(244, 242, 222);
            for (const auto& k : craters) {
                if (std::hypot(dx - k[0], dy - k[1]) < k[2]) {
                    c = rgb(212, 210, 196);
                }
            }
            // The moon is lit a touch less on its lower right.
            if (dx + dy > r * 0.9) {
                c = mix(c, rgb(180, 182, 190), 0.5);
            }
            img.set(x, y, c);
        }
    }
}

void draw_mountains(Image& img) {
    for (int x = 0; x < kWidth; ++x) {
        const int ridge = static_cast<int>(far_ridge(x));
        const double slope = far_shape(x + 1) - far_shape(x - 1);
        for (int y = ridge; y < kHeight; ++y) {
            Color c = slope > 0 ? rgb(52, 60, 116) : rgb(40, 46, 98);
            if (y < 99 + 3 * std::sin(x * 0.3)) {
                // Snow on the high peaks, lit on the moon side.
                c = slope > 0 ? rgb(206, 214, 244) : rgb(150, 160, 210);
            }
            img.set(x, y, c);
        }
    }
}

// A snow-laden pine: stacked tiers, moonlit on the right. Tiers are painted from the
// bottom up, so each one covers the middle of the tier below and only that tier's snowy
// branch ends stick out at the sides, which is what makes the layers read.
void draw_pine(Image& img, int cx, int base, int height, bool far) {
    const Color trunk = far ? rgb(30, 34, 60) : rgb(70, 44, 36);
    const Color dark = far ? rgb(30, 48, 82) : rgb(14, 46, 52);
    const Color lit = far ? rgb(44, 66, 104) : rgb(30, 82, 80);
    const Color snow = far ? rgb(170, 186, 230) : rgb(236, 244, 255);
    const Color snow_shade = far ? rgb(120, 136, 190) : rgb(176, 198, 236);
    const int trunk_h = std::max(2, height / 8);
    img.fill_rect(cx - std::max(1, height / 24), base - trunk_h, std::max(2, height / 12), trunk_h,
                  trunk);
    const int tiers = height < 20 ? 2 : (height < 45 ? 3 : 4);
    const int foliage_top = base - height;
    const int foliage_h = height - trunk_h;
    for (int t = tiers - 1; t >= 0; --t) {
        // Each tier hangs a third of its height over the next one down.
        const double unit = foliage_h / (tiers + 0.35);
        const int tier_top = foliage_top + static_cast<int>(t * unit);
        const int tier_bottom = foliage_top + static_cast<int>((t + 1.35) * unit);
        const double max_half = height * (0.17 + 0.06 * t);
        for (int y = tier_top; y <= tier_bottom; ++y) {
            const double f = (y - tier_top + 1.0) / (tier_bottom - tier_top + 1.0);
            // Lower tiers are trapezoids, so each one steps out from under the one above.
            const double spread = t == 0 ? f : 0.2 + 0.8 * f;
            const int half = static_cast<int>(std::round(max_half * spread));
            const bool lower_part = f > 0.55;
            for (int x = cx - half; x <= cx + half; ++x) {
                const int from_edge = half - std::abs(x - cx);
                Color c = x > cx ? lit : dark;
                // Snow lies on the upper face of each layer of branches: a band along the
                // outer slope that thickens towards the branch tips.
                if (!far && from_edge <= (lower_part ? 2 : 1) && (f < 0.95 || from_edge == 0)) {
                    c = x > cx ? snow : snow_shade;
                }
                // Branch tips droop below the tier, alternately.
                if (!far && y == tier_bottom && from_edge > 1 && (x + t) % 3 != 0) {
                    c = x > cx ? lit : dark;
                }
                img.set(x, y, c);
            }
            if (!far && y == tier_bottom) {
                for (int x = cx - half + 2; x <= cx + half - 2; x += 3) {
                    img.set(x, y + 1, x > cx ? lit : dark);
                }
            }
        }
    }
    img.set(cx, foliage_top - 1, snow);
    img.set(cx, foliage_top, snow);
}

void draw_hills(Image& img) {
    for (int x = 0; x < kWidth; ++x) {
        const int top = static_cast<int>(hill_line(x));
        const double slope = hill_line(x + 1) - hill_line(x - 1);
        for (int y = top; y < kHeight; ++y) {
            const double depth = (y - top) / 20.0;
            Color c = mix(rgb(168, 184, 232), rgb(120, 134, 196), std::min(1.0, depth));
            if (y == top || (slope < 0 && y < top + 2)) {
                c = rgb(214, 224, 252);
            }
            img.set(x, y, c);
        }
    }
    Rng rng(seed_of(0x4111));
    for (int i = 0; i < 26; ++i) {
        const int x = 4 + rng.below(kWidth - 8);
        const int h = 9 + rng.below(9);
        draw_pine(img, x, static_cast<int>(hill_line(x)) + 3, h, true);
    }
}

void draw_cabin(Image& img, int frame) {
    const int x0 = 92, base = static_cast<int>(ground_line(100)) + 2;
    const int w = 26, wall_h = 14;
    // Warm light spilling onto the snow in front of the window.
    for (int y = base - 2; y < base + 8; ++y) {
        for (int x = x0 - 8; x < x0 + w + 8; ++x) {
            const double d = std::hypot((x - (x0 + 8)) / 2.0, y - base);
            if (d < 8) {
                img.blend(x, y, rgb(255, 190, 90, 255), 0.25 * (1.0 - d / 8.0));
            }
        }
    }
    img.fill_rect(x0, base - wall_h, w, wall_h, rgb(92, 56, 40));
    for (int y = base - wall_h; y < base; y += 3) {
        img.fill_rect(x0, y, w, 1, rgb(70, 40, 30));  // log seams
    }
    img.fill_rect(x0 + 5, base - 10, 6, 5, rgb(255, 206, 110));  // window
    img.set(x0 + 7, base - 10, rgb(255, 236, 170));
    img.fill_rect(x0 + 8, base - 10, 1, 5, rgb(120, 70, 40));
    img.fill_rect(x0 + 5, base - 8, 6, 1, rgb(120, 70, 40));
    img.fill_rect(x0 + 17, base - 10, 5, 10, rgb(56, 32, 26));  // door
    // Snowed-in roof.
    for (int row = 0; row < 9; ++row) {
        const int y = base - wall_h - 1 - row;
        const int inset = row * 2 - 3;
        for (int x = x0 + inset; x < x0 + w - inset; ++x) {
            img.set(x, y,
                    row == 8 || x < x0 + inset + 2 || (x + row) % 5 == 0 ? rgb(255, 255, 255)
                                                                         : rgb(222, 232, 252));
        }
    }
    img.fill_rect(x0 + 19, base - wall_h - 10, 3, 6, rgb(80, 60, 60));  // chimney
    img.fill_rect(x0 + 18, base - wall_h - 11, 5, 1, rgb(240, 246, 255));
    // Smoke puffs rise one spacing per loop, fading with height, so the loop is seamless.
    const double spacing = 9.0;
    const double rise = spacing * (frame % kLoop) / kLoop;
    for (int k = 0; k < 5; ++k) {
        const double h = k * spacing + rise;
        const double px = x0 + 20 + 3.0 * std::sin(h * 0.25) + h * 0.35;
        const double py = base - wall_h - 12 - h;
        const double fade = 1.0 - h / (5 * spacing);
        const double radius = 1.5 + h * 0.06;
        for (int y = static_cast<int>(py - radius - 1); y <= py + radius + 1; ++y) {
            for (int x = static_cast<int>(px - radius - 1); x <= px + radius + 1; ++x) {
                if (std::hypot(x - px, y - py) <= radius) {
                    img.blend(x, y, rgb(190, 190, 210, 255), 0.55 * fade);
                }
            }
        }
    }
}

void draw_ground(Image& img, int frame) {
    for (int x = 0; x < kWidth; ++x) {
        const int top = static_cast<int>(ground_line(x));
        for (int y = top; y < kHeight; ++y) {
            const double shade = 0.5 + 0.5 * std::sin(x * 0.045 + y * 0.11);
            const double level = std::floor(shade * 3.0 + bayer4(x, y) - 0.5) / 3.0;
            Color c =
                mix(rgb(236, 242, 255), rgb(170, 188, 236), std::clamp(level, 0.0, 1.0) * 0.7);
            if (y == top) {
                c = rgb(255, 255, 255);
            }
            img.set(x, y, c);
        }
    }
    // Glints in the snow, each blinking once per loop.
    Rng rng(seed_of(0x6117));
    for (int i = 0; i < 24; ++i) {
        const int x = rng.below(kWidth);
        const int y = static_cast<int>(ground_line(x)) + 2 + rng.below(25);
        const int when = rng.below(kLoop);
        if ((frame % kLoop + kLoop - when) % kLoop < 3) {
            img.set(x, y, rgb(255, 255, 255));
            img.set(x + 1, y, rgb(190, 240, 255));
        }
    }
}

struct Flake {
    double x, y;
};

// One chain of flakes: base positions around a closed loop down the screen.
struct Chain {
    std::vector<Flake> points;
    double sway;
    double phase;
    int layer;
};

std::vector<Chain> make_snow_chains() {
    Rng rng(seed_of(0x5A0F));
    struct Layer {
        int chains;
        double speed;  // mean fall per frame in pixels
    };
    const std::array<Layer, 3> layers = {{{26, 1.1}, {20, 1.9}, {12, 3.0}}};
    const double period = kHeight + 4;
    std::vector<Chain> chains;
    for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
        for (int c = 0; c < layers[l].chains; ++c) {
            Chain chain;
            chain.layer = l;
            chain.sway = rng.range(0.5, 1.5) * (l + 1);
            chain.phase = rng.range(0, kTau);
            const int n =
                std::max(2, static_cast<int>(std::lround(period / (layers[l].speed * kLoop))));
            std::vector<double> gaps(n), drifts(n);
            double gap_sum = 0, drift_sum = 0;
            for (int i = 0; i < n; ++i) {
                gaps[i] = rng.range(0.85, 1.15);
                gap_sum += gaps[i];
                drifts[i] = rng.range(-4.0, 4.0);
                drift_sum += drifts[i];
            }
            double x = rng.range(0, kWidth), y = rng.range(0, period);
            for (int i = 0; i < n; ++i) {
                chain.points.push_back({x, y});
                // Gaps add up to one period and drifts to zero, so the chain closes.
                y += gaps[i] * period / gap_sum;
                x += drifts[i] - drift_sum / n;
            }
            chains.push_back(chain);
        }
    }
    return chains;
}

void draw_snow(Image& img, int frame, const std::vector<Chain>& chains) {
    const double period = kHeight + 4;
    const double t = static_cast<double>(frame % kLoop) / kLoop;
    for (const Chain& chain : chains) {
        const size_t n = chain.points.size();
        for (size_t i = 0; i < n; ++i) {
            const Flake& a = chain.points[i];
            Flake b = chain.points[(i + 1) % n];
            if (i + 1 == n) {
                b.y += period;  // the last flake heads for the first one's place, a lap on
            }
            double x = a.x + (b.x - a.x) * t + chain.sway * std::sin(kTau * t + chain.phase);
            double y = a.y + (b.y - a.y) * t;
            x = std::fmod(std::fmod(x, kWidth) + kWidth, kWidth);
            y = std::fmod(y, period) - 2.0;
            const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
            switch (chain.layer) {
                case 0:
                    img.blend(px, py, rgb(190, 204, 240), 0.75);
                    break;
                case 1:
                    img.set(px, py, rgb(240, 246, 255));
                    break;
                default:
                    img.set(px, py, rgb(255, 255, 255));
                    img.set(px + 1, py, rgb(255, 255, 255));
                    img.set(px, py + 1, rgb(255, 255, 255));
                    img.set(px + 1, py + 1, rgb(226, 236, 255));
                    break;
            }
        }
    }
}

Image draw_frame(int frame, const std::vector<Chain>& chains) {
    Image img(kWidth, kHeight);
    draw_sky(img, frame);
    draw_stars(img, frame);
    draw_moon(img);
    draw_mountains(img);
    draw_hills(img);
    draw_ground(img, frame);
    draw_cabin(img, frame);
    draw_pine(img, 18, static_cast<int>(ground_line(18)) + 6, 78, false);
    draw_pine(img, 44, static_cast<int>(ground_line(44)) + 4, 52, false);
    draw_pine(img, 62, static_cast<int>(ground_line(62)) + 3, 30, false);
    draw_pine(img, 280, static_cast<int>(ground_line(280)) + 6, 86, false);
    draw_pine(img, 252, static_cast<int>(ground_line(252)) + 4, 58, false);
    draw_pine(img, 228, static_cast<int>(ground_line(228)) + 3, 34, false);
    draw_snow(img, frame, chains);
    return img;
}

}  // namespace

void write_menu_background(const std::vector<std::filesystem::path>& files) {
    const std::vector<Chain> chains = make_snow_chains();
    for (std::size_t frame = 0; frame < files.size(); ++frame) {
        draw_frame(static_cast<int>(frame), chains).save_png(files[frame]);
    }
}

}  // namespace kelvara::assetgen
