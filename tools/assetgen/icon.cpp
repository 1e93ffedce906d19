// The window icon: a shaded snowball.

#include <algorithm>
#include <array>
#include <cmath>

#include "image.hpp"
#include "mask.hpp"
#include "rng.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

constexpr int kSize = 32;
constexpr double kCentre = (kSize - 1) / 2.0;
constexpr double kRadius = kSize * 0.42;

// The ball, with a slightly lumpy rim so it reads as packed snow, not a billiard ball.
Mask ball_shape() {
    Mask ball(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = (x - kCentre) / kRadius, dy = (y - kCentre) / kRadius;
            const double angle = std::atan2(dy, dx);
            const double lump =
                1.0 + 0.02 * std::sin(angle * 5.0 + 0.6) + 0.015 * std::sin(angle * 9.0 + 2.0);
            if (dx * dx + dy * dy <= lump * lump) {
                ball.set(x, y);
            }
        }
    }
    return ball;
}

// A soft shadow under the ball helps it stand out on light window decorations.
void draw_shadow(Image& img) {
    for (int x = 0; x < kSize; ++x) {
        const double t = (x - kCentre) / (kRadius * 0.9);
        if (std::abs(t) < 1.0) {
            const int y = static_cast<int>(kCentre + kRadius + 1);
            img.set(x, y, rgb(20, 30, 70, static_cast<int>(110 * (1.0 - t * t))));
        }
    }
}

void draw_outline(Image& img, const Mask& ball) {
    const Mask rim = ball.grown(1);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (rim.get(x, y) && !ball.get(x, y)) {
                img.set(x, y, rgb(28, 36, 86));
            }
        }
    }
}

// Light from the upper left, towards the viewer, quantised to a five-colour ramp.
Color shade_at(int x, int y, Rng& rng) {
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const std::array<Color, 5> ramp = {rgb(62, 88, 160), rgb(112, 150, 210), rgb(172, 205, 240),
                                       rgb(226, 240, 255), rgb(255, 255, 255)};
    const double dx = (x - kCentre) / kRadius, dy = (y - kCentre) / kRadius;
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
    return ramp[std::min<size_t>(index, ramp.size() - 1)];
}

void draw_ball(Image& img, const Mask& ball) {
    Rng rng(seed_of(0x1C0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (ball.get(x, y)) {
                img.set(x, y, shade_at(x, y, rng));
            }
        }
    }
}

// A crisp glint where the light hits, and a sparkle off to the upper right: a cross of light
// outside the ball.
void draw_highlights(Image& img) {
    const int gx = static_cast<int>(kCentre - kRadius * 0.42);
    const int gy = static_cast<int>(kCentre - kRadius * 0.5);
    img.set(gx, gy, rgb(255, 255, 255));
    img.set(gx + 1, gy, rgb(255, 255, 255));
    img.set(gx, gy + 1, rgb(255, 255, 255));
    const int sx = kSize - 5, sy = 4;
    const Color sparkle = rgb(235, 248, 255);
    for (int d = -2; d <= 2; ++d) {
        img.set(sx + d, sy, mix(sparkle, rgb(160, 210, 255), std::abs(d) / 2.0));
        img.set(sx, sy + d, mix(sparkle, rgb(160, 210, 255), std::abs(d) / 2.0));
    }
}

}  // namespace

void write_icon(const std::filesystem::path& file) {
    Image img(kSize, kSize);
    const Mask ball = ball_shape();
    draw_shadow(img);
    draw_outline(img, ball);
    draw_ball(img, ball);
    draw_highlights(img);
    img.save_png(file);
}

}  // namespace kelvara::assetgen
