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

#include "assets.h"
#include "image.h"
#include "rng.h"

namespace kelvara::assetgen {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr int kLoop = 14;
constexpr double kTau = 6.283185307179586;

double loopPhase(int frame) {
    return kTau * (frame % kLoop) / kLoop;
}

double tri(double v) {
    return std::abs(v - std::floor(v) - 0.5) * 2.0;
}

// Jagged mountains: overlapping triangle waves. The broad shape alone decides which
// flank faces the moon, so the small teeth don't stripe the shading.
double farShape(int x) {
    return 118.0 - 26.0 * tri(x / 97.0 + 0.3) - 14.0 * tri(x / 41.0 + 0.7);
}
double farRidge(int x) {
    return farShape(x) - 5.0 * tri(x / 13.0 + 0.1);
}

double hillLine(int x) {
    return 142.0 + 7.0 * std::sin(x * 0.021 + 1.0) + 4.0 * std::sin(x * 0.053 + 0.3);
}

double groundLine(int x) {
    return 170.0 + 5.0 * std::sin(x * 0.017 + 2.0);
}

void drawSky(Image& img, int frame) {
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
    const double p = loopPhase(frame);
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

void drawStars(Image& img, int frame) {
    Rng rng(seedOf(0x57A2));
    for (int i = 0; i < 90; ++i) {
        const int x = rng.below(kWidth);
        const int y = rng.below(105);
        const double base = rng.range(0.35, 1.0);
        const double phase = rng.range(0, kTau);
        const bool twinkles = rng.chance(0.4);
        const int tint = rng.below(3);
        double v = base;
        if (twinkles) {
            v *= 0.55 + 0.45 * std::sin(loopPhase(frame) + phase);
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

void drawMoon(Image& img) {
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

void drawMountains(Image& img) {
    for (int x = 0; x < kWidth; ++x) {
        const int ridge = static_cast<int>(farRidge(x));
        const double slope = farShape(x + 1) - farShape(x - 1);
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

// A snow-laden pine: stacked tiers, moonlit on the right, snow on each tier's top edge.
void drawPine(Image& img, int cx, int base, int height, bool far) {
    const Color trunk = far ? rgb(30, 34, 60) : rgb(70, 44, 36);
    const Color dark = far ? rgb(30, 48, 82) : rgb(14, 46, 52);
    const Color lit = far ? rgb(44, 66, 104) : rgb(30, 82, 80);
    const Color snow = far ? rgb(170, 186, 230) : rgb(236, 244, 255);
    const int trunkH = std::max(2, height / 8);
    img.fillRect(cx - std::max(1, height / 24), base - trunkH, std::max(2, height / 12), trunkH,
                 trunk);
    const int tiers = height < 20 ? 2 : (height < 45 ? 3 : 4);
    const int foliageTop = base - height;
    const int foliageH = height - trunkH;
    for (int t = 0; t < tiers; ++t) {
        // Each tier overlaps the one above it a little.
        const int tierTop = foliageTop + t * foliageH / (tiers + 1);
        const int tierBottom = foliageTop + (t + 2) * foliageH / (tiers + 1);
        const double maxHalf = height * (0.16 + 0.07 * t);
        for (int y = tierTop; y <= tierBottom; ++y) {
            const double f = (y - tierTop + 1.0) / (tierBottom - tierTop + 1.0);
            const int half = static_cast<int>(std::round(maxHalf * f));
            for (int x = cx - half; x <= cx + half; ++x) {
                Color c = x > cx ? lit : dark;
                // Snow lies on the upper edge and along the outer tips of each tier.
                const bool edge = y - tierTop < 2 + (std::abs(x - cx) * 2) / std::max(1, half) ||
                                  (y == tierBottom && (x + y) % 3 == 0);
                if (edge && (y - tierTop) <= std::abs(x - cx) / 2 + 1) {
                    c = snow;
                }
                img.set(x, y, c);
            }
        }
    }
    img.set(cx, foliageTop - 1, snow);
}

void drawHills(Image& img, int frame) {
    for (int x = 0; x < kWidth; ++x) {
        const int top = static_cast<int>(hillLine(x));
        const double slope = hillLine(x + 1) - hillLine(x - 1);
        for (int y = top; y < kHeight; ++y) {
            const double depth = (y - top) / 20.0;
            Color c = mix(rgb(168, 184, 232), rgb(120, 134, 196), std::min(1.0, depth));
            if (y == top || (slope < 0 && y < top + 2)) {
                c = rgb(214, 224, 252);
            }
            img.set(x, y, c);
        }
    }
    Rng rng(seedOf(0x4111));
    for (int i = 0; i < 26; ++i) {
        const int x = 4 + rng.below(kWidth - 8);
        const int h = 9 + rng.below(9);
        drawPine(img, x, static_cast<int>(hillLine(x)) + 3, h, true);
    }
    (void)frame;
}

void drawCabin(Image& img, int frame) {
    const int x0 = 92, base = static_cast<int>(groundLine(100)) + 2;
    const int w = 26, wallH = 14;
    // Warm light spilling onto the snow in front of the window.
    for (int y = base - 2; y < base + 8; ++y) {
        for (int x = x0 - 8; x < x0 + w + 8; ++x) {
            const double d = std::hypot((x - (x0 + 8)) / 2.0, y - base);
            if (d < 8) {
                img.blend(x, y, rgb(255, 190, 90, 255), 0.25 * (1.0 - d / 8.0));
            }
        }
    }
    img.fillRect(x0, base - wallH, w, wallH, rgb(92, 56, 40));
    for (int y = base - wallH; y < base; y += 3) {
        img.fillRect(x0, y, w, 1, rgb(70, 40, 30));  // log seams
    }
    img.fillRect(x0 + 5, base - 10, 6, 5, rgb(255, 206, 110));  // window
    img.set(x0 + 7, base - 10, rgb(255, 236, 170));
    img.fillRect(x0 + 8, base - 10, 1, 5, rgb(120, 70, 40));
    img.fillRect(x0 + 5, base - 8, 6, 1, rgb(120, 70, 40));
    img.fillRect(x0 + 17, base - 10, 5, 10, rgb(56, 32, 26));  // door
    // Snowed-in roof.
    for (int row = 0; row < 9; ++row) {
        const int y = base - wallH - 1 - row;
        const int inset = row * 2 - 3;
        for (int x = x0 + inset; x < x0 + w - inset; ++x) {
            img.set(x, y,
                    row == 8 || x < x0 + inset + 2 || (x + row) % 5 == 0 ? rgb(255, 255, 255)
                                                                         : rgb(222, 232, 252));
        }
    }
    img.fillRect(x0 + 19, base - wallH - 10, 3, 6, rgb(80, 60, 60));  // chimney
    img.fillRect(x0 + 18, base - wallH - 11, 5, 1, rgb(240, 246, 255));
    // Smoke puffs rise one spacing per loop, fading with height, so the loop is seamless.
    const double spacing = 9.0;
    const double rise = spacing * (frame % kLoop) / kLoop;
    for (int k = 0; k < 5; ++k) {
        const double h = k * spacing + rise;
        const double px = x0 + 20 + 3.0 * std::sin(h * 0.25) + h * 0.35;
        const double py = base - wallH - 12 - h;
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

void drawGround(Image& img, int frame) {
    for (int x = 0; x < kWidth; ++x) {
        const int top = static_cast<int>(groundLine(x));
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
    Rng rng(seedOf(0x6117));
    for (int i = 0; i < 24; ++i) {
        const int x = rng.below(kWidth);
        const int y = static_cast<int>(groundLine(x)) + 2 + rng.below(25);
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

std::vector<Chain> makeSnowChains() {
    Rng rng(seedOf(0x5A0F));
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
            double gapSum = 0, driftSum = 0;
            for (int i = 0; i < n; ++i) {
                gaps[i] = rng.range(0.85, 1.15);
                gapSum += gaps[i];
                drifts[i] = rng.range(-4.0, 4.0);
                driftSum += drifts[i];
            }
            double x = rng.range(0, kWidth), y = rng.range(0, period);
            for (int i = 0; i < n; ++i) {
                chain.points.push_back({x, y});
                // Gaps add up to one period and drifts to zero, so the chain closes.
                y += gaps[i] * period / gapSum;
                x += drifts[i] - driftSum / n;
            }
            chains.push_back(chain);
        }
    }
    return chains;
}

void drawSnow(Image& img, int frame, const std::vector<Chain>& chains) {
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

}  // namespace

void writeMenuBackground(const std::filesystem::path& dir, int count) {
    const std::vector<Chain> chains = makeSnowChains();
    for (int frame = 0; frame < count; ++frame) {
        Image img(kWidth, kHeight);
        drawSky(img, frame);
        drawStars(img, frame);
        drawMoon(img);
        drawMountains(img);
        drawHills(img, frame);
        drawGround(img, frame);
        drawCabin(img, frame);
        drawPine(img, 18, static_cast<int>(groundLine(18)) + 6, 78, false);
        drawPine(img, 44, static_cast<int>(groundLine(44)) + 4, 52, false);
        drawPine(img, 62, static_cast<int>(groundLine(62)) + 3, 30, false);
        drawPine(img, 280, static_cast<int>(groundLine(280)) + 6, 86, false);
        drawPine(img, 252, static_cast<int>(groundLine(252)) + 4, 58, false);
        drawPine(img, 228, static_cast<int>(groundLine(228)) + 3, 34, false);
        drawSnow(img, frame, chains);
        img.savePng(dir / ("frame_" + std::to_string(frame + 1) + ".png"));
    }
}

}  // namespace kelvara::assetgen
