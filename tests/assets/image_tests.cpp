// The pictures load through SDL_image as the game loads them, and look the part.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "asset_paths.hpp"

namespace {

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// A loaded picture converted to plain RGBA bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    const Rgba& at(int x, int y) const { return pixels[y * width + x]; }
};

Picture load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) {
        ADD_FAILURE() << "IMG_Load(" << path << "): " << IMG_GetError();
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Rgba*>(rgba->pixels) + y * rgba->pitch / 4;
        p.pixels.insert(p.pixels.end(), row, row + rgba->w);
    }
    SDL_FreeSurface(rgba);
    return p;
}

namespace asset = kelvara::asset;

// Frames 1 to 14 are the menu's loop; frame 15 is the one after the last.
std::string frameName(int n) {
    const size_t loopLength = asset::menu_background_frames.size();
    return static_cast<size_t>(n) <= loopLength ? asset::menu_background_frames[n - 1]
                                                : asset::menu_background_loop_frame;
}

int differingPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        n += !(a.pixels[i] == b.pixels[i]);
    }
    return n;
}

void expectSnowballOnTransparency(const Picture& icon) {
    const int last = icon.width - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(icon.at(x, y).a, 0) << "corner " << x << "," << y;
    }
    // The middle is solid snow: opaque, light, and cool rather than warm.
    const Rgba centre = icon.at(icon.width / 2, icon.height / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 150);
    EXPECT_GE(centre.b, centre.r);
}

TEST(Icon, IsASquareSnowballOnTransparency) {
    const Picture icon = load(asset::icon);
    ASSERT_EQ(icon.width, icon.height);
    ASSERT_TRUE(icon.width == 32 || icon.width == 64) << icon.width;
    expectSnowballOnTransparency(icon);
}

// Whether big is small with every pixel blown up to a whole block, as pixel art is scaled.
bool isBlockScaled(const Picture& big, const Picture& small) {
    if (small.width == 0 || big.width % small.width != 0) {
        return false;
    }
    const int factor = big.width / small.width;
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            if (!(big.at(x, y) == small.at(x / factor, y / factor))) {
                return false;
            }
        }
    }
    return true;
}

// Each desktop icon is the snowball at its own size; the ones too big to draw pixel by pixel
// are a smaller drawing blown up by a whole factor, never smoothed, and the 32 pixel one is
// the window's icon.
TEST(DesktopIcons, AreTheSnowballAtEverySizeInCrispPixels) {
    const Picture window_icon = load(asset::icon);
    const Picture icon24 = load("icons/hicolor/24x24/apps/kelvara.png");
    // size, the smaller picture it is blown up from (nullptr: drawn at its own size)
    const std::vector<std::pair<int, const Picture*>> expected = {
        {16, nullptr},      {24, nullptr},       {32, nullptr},       {48, &icon24},
        {64, &window_icon}, {128, &window_icon}, {256, &window_icon},
    };
    ASSERT_EQ(asset::desktop_icons.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto [size, source] = expected[i];
        SCOPED_TRACE(asset::desktop_icons[i].path);
        EXPECT_EQ(asset::desktop_icons[i].size, size);
        const Picture icon = load(asset::desktop_icons[i].path);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        expectSnowballOnTransparency(icon);
        if (source != nullptr) {
            EXPECT_TRUE(isBlockScaled(icon, *source));
        }
    }
    EXPECT_EQ(load("icons/hicolor/32x32/apps/kelvara.png").pixels, window_icon.pixels);
}

TEST(Title, IsAWideLogoWithTransparentSurroundings) {
    const Picture title = load(asset::title);
    ASSERT_GT(title.height, 0);
    const double aspect = double(title.width) / title.height;
    EXPECT_NEAR(aspect, 4.0, 0.5);
    int opaque = 0, clear = 0;
    for (const Rgba& p : title.pixels) {
        opaque += p.a == 255;
        clear += p.a == 0;
    }
    const double total = title.pixels.size();
    // Letters cover a good part of the picture, and there is clear space around them.
    EXPECT_GT(opaque / total, 0.25);
    EXPECT_GT(clear / total, 0.2);
    for (int x = 0; x < title.width; ++x) {
        EXPECT_EQ(title.at(x, 0).a, 0) << "top edge must stay clear, x=" << x;
    }
}

TEST(MenuBackground, FramesAreLowResolutionAndSameSize) {
    const Picture first = load(frameName(1));
    EXPECT_GE(first.width, 160);
    EXPECT_LE(first.width, 480);
    EXPECT_NEAR(double(first.width) / first.height, 1.5, 0.3);
    for (int n = 2; n <= 15; ++n) {
        const Picture frame = load(frameName(n));
        EXPECT_EQ(frame.width, first.width) << n;
        EXPECT_EQ(frame.height, first.height) << n;
    }
}

TEST(MenuBackground, SkyLetsTheFillColourThroughButGroundIsOpaque) {
    for (int n = 1; n <= 15; ++n) {
        const Picture frame = load(frameName(n));
        ASSERT_GT(frame.height, 40);
        double skyAlpha = 0;
        int skyCount = 0;
        for (int y = 0; y < frame.height / 8; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                skyAlpha += frame.at(x, y).a;
                ++skyCount;
            }
        }
        skyAlpha /= skyCount;
        EXPECT_GT(skyAlpha, 100) << "frame " << n;
        EXPECT_LT(skyAlpha, 220) << "frame " << n;
        for (int y = frame.height - frame.height / 10; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                ASSERT_EQ(frame.at(x, y).a, 255) << "frame " << n << " at " << x << "," << y;
            }
        }
    }
}

TEST(MenuBackground, AnimatesAndLoopsAfterFourteenFramesWithoutAJump) {
    std::vector<Picture> frames;
    for (int n = 1; n <= 15; ++n) {
        frames.push_back(load(frameName(n)));
    }
    // frame_15 is the cycle's next frame, which is frame_1 again.
    EXPECT_EQ(frames[14].pixels, frames[0].pixels);
    int largestStep = 0;
    for (int i = 0; i + 1 < 14; ++i) {
        const int changed = differingPixels(frames[i], frames[i + 1]);
        EXPECT_GT(changed, 100) << "frames " << i + 1 << " and " << i + 2 << " barely differ";
        largestStep = std::max(largestStep, changed);
    }
    // Wrapping from frame 14 to frame 1 changes no more than an ordinary step does.
    EXPECT_LE(differingPixels(frames[13], frames[0]), largestStep * 5 / 4);
}

}  // namespace
