// The game's icon, a shaded snowball: the window icon at 32 pixels and the desktop's icons
// from 16 to 256 pixels.

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "image.hpp"
#include "mask.hpp"
#include "rng.hpp"
#include "writers.hpp"

namespace kelvara::assetgen {

namespace {

// The sizes the ball is drawn at pixel by pixel, largest first. Every other size is one of
// these scaled up by a whole factor, so the pixel art stays crisp instead of blurring.
constexpr std::array<int, 3> kDrawnSizes = {32, 24, 16};
constexpr int kWindowIconSize = 32;

// Where the ball sits in a picture of a given size.
struct Ball {
    int size;
    double centre;
    double radius;
};

Ball ball_for(int size) {
    return Ball{size, (size - 1) / 2.0, size * 0.42};
}

// The ball, with a slightly lumpy rim so it reads as packed snow, not a billiard ball.
Mask ball_shape(const Ball& b) {
    Mask ball(b.size, b.size);
    for (int y = 0; y < b.size; ++y) {
        for (int x = 0; x < b.size; ++x) {
            const double dx = (x - b.centre) / b.radius, dy = (y - b.centre) / b.radius;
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
void draw_shadow(Image& img, const Ball& b) {
    for (int x = 0; x < b.size; ++x) {
        const double t = (x - b.centre) / (b.radius * 0.9);
        if (std::abs(t) < 1.0) {
            const int y = static_cast<int>(b.centre + b.radius + 1);
            img.set(x, y, rgb(20, 30, 70, static_cast<int>(110 * (1.0 - t * t))));
        }
    }
}

void draw_outline(Image& img, const Mask& ball) {
    const Mask rim = ball.grown(1);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (rim.get(x, y) && !ball.get(x, y)) {
                img.set(x, y, rgb(28, 36, 86));
            }
        }
    }
}

// Light from the upper left, towards the viewer, quantised to a five-colour ramp.
Color shade_at(const Ball& b, int x, int y, Rng& rng) {
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const std::array<Color, 5> ramp = {rgb(62, 88, 160), rgb(112, 150, 210), rgb(172, 205, 240),
                                       rgb(226, 240, 255), rgb(255, 255, 255)};
    const double dx = (x - b.centre) / b.radius, dy = (y - b.centre) / b.radius;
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

void draw_ball(Image& img, const Ball& b, const Mask& ball) {
    Rng rng(seed_of(0x1C0));
    for (int y = 0; y < b.size; ++y) {
        for (int x = 0; x < b.size; ++x) {
            if (ball.get(x, y)) {
                img.set(x, y, shade_at(b, x, y, rng));
            }
        }
    }
}

// A crisp glint where the light hits, and a sparkle off to the upper right: a cross of light
// outside the ball. Below 24 pixels both shrink, or they would cover the ball.
void draw_highlights(Image& img, const Ball& b) {
    const bool small = b.size < 24;
    const int gx = static_cast<int>(b.centre - b.radius * 0.42);
    const int gy = static_cast<int>(b.centre - b.radius * 0.5);
    img.set(gx, gy, rgb(255, 255, 255));
    if (!small) {
        img.set(gx + 1, gy, rgb(255, 255, 255));
        img.set(gx, gy + 1, rgb(255, 255, 255));
    }
    const int arm = small ? 1 : 2;
    const int sx = b.size - (arm + 3), sy = arm + 2;
    const Color sparkle = rgb(235, 248, 255);
    for (int d = -arm; d <= arm; ++d) {
        const Color c = mix(sparkle, rgb(160, 210, 255), std::abs(d) / 2.0);
        img.set(sx + d, sy, c);
        img.set(sx, sy + d, c);
    }
}

Image drawn_icon(int size) {
    const Ball b = ball_for(size);
    Image img(size, size);
    const Mask ball = ball_shape(b);
    draw_shadow(img, b);
    draw_outline(img, ball);
    draw_ball(img, b, ball);
    draw_highlights(img, b);
    return img;
}

// Every pixel becomes a factor x factor block: no smoothing, the pixel art stays sharp.
Image scaled_up(const Image& small, int factor) {
    Image big(small.width() * factor, small.height() * factor);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            big.set(x, y, small.get(x / factor, y / factor));
        }
    }
    return big;
}

}  // namespace

void write_icon(const std::filesystem::path& file) {
    drawn_icon(kWindowIconSize).save_png(file);
}

void write_desktop_icon(int size, const std::filesystem::path& file) {
    for (const int drawn : kDrawnSizes) {
        if (size % drawn == 0) {
            scaled_up(drawn_icon(drawn), size / drawn).save_png(file);
            return;
        }
    }
    throw std::invalid_argument("no icon size divides " + std::to_string(size));
}

}  // namespace kelvara::assetgen
