/*
 * Keeps a picture as one row-by-row array of RGBA pixels that starts out fully transparent, and
 * saves it as PNG. Reads outside the picture give transparent black and writes there are dropped,
 * so drawing code may run over the edges. Colour arithmetic runs in doubles and returns to bytes
 * through one rounding helper.
 */
#include "image.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelvara::assetgen {

namespace {

uint8_t to_byte(double v) {
    // Clamping has to come before the narrowing cast, or 256 would wrap round to 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

Color mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Color{to_byte(a.r + (b.r - a.r) * t), to_byte(a.g + (b.g - a.g) * t),
                 to_byte(a.b + (b.b - a.b) * t), to_byte(a.a + (b.a - a.a) * t)};
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

Color Image::get(int x, int y) const {
    if (!inside(x, y)) {
        return Color{};
    }
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::set(int x, int y, Color c) {
    if (inside(x, y)) {
        pixels_[static_cast<size_t>(y) * width_ + x] = c;
    }
}

void Image::blend(int x, int y, Color c, double coverage) {
    if (!inside(x, y)) {
        return;
    }
    Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
    const double sa = std::clamp(c.a / 255.0 * coverage, 0.0, 1.0);
    const double da = d.a / 255.0;
    // Half-covered opaque white over opaque black gives oa = 1 and channels of 127.5, stored as
    // 128; over an empty pixel oa is 0.5 and the colour stays 255.
    const double oa = sa + da * (1.0 - sa);
    // Nothing visible remains, and the division by oa below would be by zero.
    if (oa <= 0.0) {
        d = Color{};
        return;
    }
    auto channel = [&](uint8_t s, uint8_t dst) {
        return to_byte((s * sa + dst * da * (1.0 - sa)) / oa);
    };
    d = Color{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), to_byte(oa * 255.0)};
}

void Image::fill_rect(int x, int y, int w, int h, Color c) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            set(xx, yy, c);
        }
    }
}

void Image::save_png(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    // The surface borrows pixels_ instead of copying it, so freeing it leaves the picture intact.
    // Color must stay four bytes in r, g, b, a order to match the format and pitch.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error(std::string("SDL_CreateRGBSurfaceWithFormatFrom: ") +
                                 SDL_GetError());
    }
    // Saved aside and renamed, so an interrupted build never leaves a broken picture.
    std::filesystem::path partial = file;
    partial += ".partial";
    if (IMG_SavePNG(surface.get(), partial.string().c_str()) != 0) {
        throw std::runtime_error("IMG_SavePNG " + partial.string() + ": " + IMG_GetError());
    }
    std::filesystem::rename(partial, file);
}

double bayer4(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The pattern repeats every four pixels, and the half step keeps results between 0.03125 and
    // 0.96875: (5, 2) reads 11 and gives 0.71875.
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace kelvara::assetgen
