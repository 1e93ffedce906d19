#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kelvara::assetgen {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline Color rgb(int r, int g, int b, int a = 255) {
    return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                 static_cast<uint8_t>(a)};
}

// Linear mix of two colours (alpha included), t in [0, 1].
Color mix(Color a, Color b, double t);

// A plain RGBA picture with straight (not premultiplied) alpha, as PNG stores it.
class Image {
  public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Color get(int x, int y) const;
    // Writes the pixel as is; ignored outside the picture.
    void set(int x, int y, Color c);
    // Paints c over the pixel with source-over compositing, using c's alpha times coverage.
    void blend(int x, int y, Color c, double coverage = 1.0);
    void fill_rect(int x, int y, int w, int h, Color c);

    // Saves as PNG through SDL_image; throws on failure.
    void save_png(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    std::vector<Color> pixels_;
};

// 4x4 ordered-dither threshold in (0, 1) for pixel (x, y): gives gradients the banded,
// hand-dithered look of pixel art instead of smooth ramps.
double bayer4(int x, int y);

}  // namespace kelvara::assetgen
