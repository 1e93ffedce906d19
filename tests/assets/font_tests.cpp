// The font loads through SDL_ttf at the sizes the game uses and renders its texts well.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "asset_paths.hpp"

namespace {

constexpr const char* kFontPath = kelvara::asset::pixel_font;
constexpr int kGameSizes[] = {25, 40, 50, 60, 120};

const char* const kGameTexts[] = {
    "Endless Mode",
    "Timed Mode",
    "Story Mode",
    "Tutorial Mode",
    "Quit",
    "Resume",
    "Restart",
    "Main Menu",
    "Exit",
    "PAUSED",
    "GAME OVER",
    "0123456789",
    "Now Playing: Winter Waves",
    "Press SPACE to continue",
    "Use A and D to move!",
    "Score: 1,250 (x2) - 75% done?",
    "Don't stop/slow down...",
};

class Font : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    void SetUp() override {
        font_ = TTF_OpenFont(kFontPath, GetParam());
        ASSERT_NE(font_, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
    }
    TTF_Font* font_ = nullptr;
};

struct Rendered {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

Rendered alphaOf(SDL_Surface* s) {
    Rendered r;
    if (s == nullptr) {
        ADD_FAILURE() << TTF_GetError();
        return r;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    r.w = rgba->w;
    r.h = rgba->h;
    for (int y = 0; y < r.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < r.w; ++x) {
            r.alpha.push_back(row[x * 4 + 3]);
        }
    }
    SDL_FreeSurface(rgba);
    return r;
}

const SDL_Color kWhite{255, 255, 255, 255};

TEST_P(Font, IsOurPixelFontWithAGlyphForEveryPrintableAsciiCharacter) {
    EXPECT_STREQ(TTF_FontFaceFamilyName(font_), "Kelvara Pixel");
    for (uint32_t c = 32; c <= 126; ++c) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font_, c)) << "missing '" << char(c) << "'";
        int minx, maxx, miny, maxy, advance;
        ASSERT_EQ(TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance), 0);
        EXPECT_GT(advance, 0) << char(c);
        if (c != ' ') {
            EXPECT_GT(maxx, minx) << "'" << char(c) << "' has no ink";
            EXPECT_LE(maxx, advance) << "'" << char(c) << "' runs into the next letter";
        }
    }
}

TEST_P(Font, GameTextsFitOnOneLineOfTheFontsHeight) {
    for (const char* text : kGameTexts) {
        const Rendered r = alphaOf(TTF_RenderUTF8_Blended(font_, text, kWhite));
        EXPECT_EQ(r.h, TTF_FontHeight(font_)) << text;
        // Roughly 0.3..0.7 em per character: readable, neither squashed nor sprawling.
        const double perChar = double(r.w) / std::strlen(text) / GetParam();
        EXPECT_GT(perChar, 0.25) << text;
        EXPECT_LT(perChar, 0.75) << text;
    }
}

// Button labels are drawn at 50 px inside boxes of 280 x 50 (main menu) and 175 x 40 (pause
// and game over) with a 2 pixel outline; a label wider or taller than that spills over it.
TEST(ButtonFont, EveryLabelFitsInsideItsBoxOutline) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(kFontPath, 50);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    struct Box {
        const char* label;
        int width;
        int height;
    };
    const Box boxes[] = {
        {"Endless Mode", 280, 50},  {"Timed Mode", 280, 50}, {"Story Mode", 280, 50},
        {"Tutorial Mode", 280, 50}, {"Quit", 200, 50},       {"Resume", 175, 40},
        {"Restart", 175, 40},       {"Main Menu", 175, 40},  {"Exit", 175, 40}};
    constexpr int kOutline = 2;
    for (const Box& box : boxes) {
        int w = 0;
        int h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, box.label, &w, &h), 0);
        EXPECT_LE(w, box.width - 2 * kOutline) << box.label;
        EXPECT_LE(h, box.height - 2 * kOutline) << box.label;
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST_P(Font, LineBreakInWrappedTextGivesTwoLines) {
    const Rendered one = alphaOf(TTF_RenderUTF8_Blended(font_, "a", kWhite));
    const Rendered two = alphaOf(TTF_RenderUTF8_Blended_Wrapped(font_, "a\nb", kWhite, 0));
    EXPECT_GE(two.h, one.h * 18 / 10);
    EXPECT_LE(two.h, one.h * 26 / 10);
    // The lines stack rather than run on: no wider than the wider letter.
    EXPECT_LE(two.w, one.w * 3 / 2);
    // And the second line really has ink in its lower half.
    int lowerInk = 0;
    for (int y = two.h / 2; y < two.h; ++y) {
        for (int x = 0; x < two.w; ++x) {
            lowerInk += two.alpha[y * two.w + x] > 0;
        }
    }
    EXPECT_GT(lowerInk, 0);
}

TEST_P(Font, EveryCharacterLooksDifferent) {
    std::vector<Rendered> glyphs;
    for (uint32_t c = 33; c <= 126; ++c) {
        glyphs.push_back(alphaOf(TTF_RenderGlyph32_Blended(font_, c, kWhite)));
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            EXPECT_FALSE(glyphs[i].w == glyphs[j].w && glyphs[i].alpha == glyphs[j].alpha)
                << "'" << char(33 + i) << "' and '" << char(33 + j) << "' render the same";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GameSizes, Font, ::testing::ValuesIn(kGameSizes));

// Pixel art has hard edges: at every size the game uses, nearly every rendered pixel is
// either ink or paper, even at 25 px where a font pixel spans two and a half screen pixels.
TEST(FontCrispness, EveryGameSizeRendersWithHardEdges) {
    ASSERT_EQ(TTF_Init(), 0);
    for (int size : kGameSizes) {
        TTF_Font* font = TTF_OpenFont(kFontPath, size);
        ASSERT_NE(font, nullptr);
        for (const char* text : kGameTexts) {
            const Rendered r = alphaOf(TTF_RenderUTF8_Blended(font, text, kWhite));
            int ink = 0, soft = 0;
            for (uint8_t a : r.alpha) {
                ink += a > 0;
                soft += a > 0 && a < 255;
            }
            ASSERT_GT(ink, 0) << text;
            EXPECT_LT(double(soft) / ink, 0.05) << size << " px: \"" << text << "\" is blurry";
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
