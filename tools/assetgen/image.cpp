#include "image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kelvara::assetgen {

namespace {

uint8_t toByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

Color mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Color{toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t),
                 toByte(a.b + (b.b - a.b) * t), toByte(a.a + (b.a - a.a) * t)};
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
    const double oa = sa + da * (1.0 - sa);
    if (oa <= 0.0) {
        d = Color{};
        return;
    }
    auto channel = [&](uint8_t s, uint8_t dst) {
        return toByte((s * sa + dst * da * (1.0 - sa)) / oa);
    };
    d = Color{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), toByte(oa * 255.0)};
}

void Image::fillRect(int x, int y, int w, int h, Color c) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            set(xx, yy, c);
        }
    }
}

void Image::savePng(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels_.data()), width_, height_, 32,
                                           width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
    }
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        throw std::runtime_error("IMG_SavePNG " + file.string() + ": " + IMG_GetError());
    }
}

double bayer4(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace kelvara::assetgen
