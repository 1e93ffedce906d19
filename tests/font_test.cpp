#include "text/font.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_damage.hpp"
#include "platform/font_file.hpp"
#include "platform/image.hpp"
#include "platform/sdl_error.hpp"
#include "support/fixture_files.hpp"
#include "support/headless_screen.hpp"
#include "support/platform_skips.hpp"
#include "text/text.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;

struct KindCase {
    std::optional<std::string> kind;
    std::string face_ends_with;
    int size;
    friend void PrintTo(const KindCase& each, std::ostream* out) {
        *out << (!each.kind           ? "no kind"
                 : each.kind->empty() ? "empty kind"
                                      : "kind " + *each.kind)
             << " gives size " << each.size;
    }
};

class FontKinds : public HeadlessScreen, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FontKinds, OpenTheFaceAndSizeOfTheirKind) {
    const KindCase& each = GetParam();
    if (each.kind == "UI" && testing::on_windows) {
        GTEST_SKIP() << "Windows finds Arial in its Fonts folder, not through fontconfig";
    }
    FontEngine engine(fonts, each.kind);
    ASSERT_NE(engine.font, nullptr);
    EXPECT_EQ(engine.type, each.kind);
    EXPECT_TRUE(engine.path.ends_with(each.face_ends_with)) << engine.path;
    EXPECT_EQ(engine.size, each.size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontKinds,
    ::testing::Values(
        KindCase{"button", "font/Pixeltype.ttf", 50},
        // Arial is found through fontconfig: Liberation Sans is its match here.
        KindCase{"UI", "LiberationSans-Regular.ttf", 18},
        KindCase{"GameOver", "font/Pixeltype.ttf", 120}, KindCase{"back", "font/Pixeltype.ttf", 60},
        KindCase{"tutorial", "font/Pixeltype.ttf", 60},
        KindCase{"reducer", "font/Pixeltype.ttf", 40}, KindCase{"ui", "font/Pixeltype.ttf", 25},
        KindCase{"Button", "font/Pixeltype.ttf", 25}, KindCase{"", "font/Pixeltype.ttf", 25},
        KindCase{std::nullopt, "font/Pixeltype.ttf", 25}));

TEST_F(HeadlessScreen, EnginesShareOneOpenedFontPerFaceAndSize) {
    const FontHandle first = FontEngine(fonts, "back").font;
    const FontHandle second = FontEngine(fonts, "tutorial").font;
    const FontHandle third = FontEngine(fonts, "back").font;
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    EXPECT_EQ(fonts.open_count(), 1U);
    EXPECT_GT(TTF_FontHeight(first.get()), 0);
}

TEST_F(HeadlessScreen, AFontFileThatCannotBeOpenedThrowsNamingIt) {
    try {
        fonts.open("font/Missing.ttf", 25);
        FAIL() << "no error";
    } catch (const SdlError& error) {
        EXPECT_NE(std::string(error.what()).find("\"font/Missing.ttf\": "), std::string::npos)
            << error.what();
    }
}

// A glyph the game writes may reach as many ems from its origin as the game allows, each way,
// and not one unit further. Only the glyph's outline reaches so far: every box its tables
// declare is small, so it is the outline that is measured; the same holds for the last
// character the game writes ("last"), and for an advance that only the glyph's instructions
// move so far ("advance").
TEST_F(HeadlessScreen, AGlyphMayReachTheMostEmsFromItsOriginEachWayButNotOneUnitFurther) {
    // As many points as units to the em: a unit is a pixel, and no rounding hides the one over.
    constexpr int kUnitsPerEm = 64;
    if (testing::on_windows) {
        GTEST_SKIP() << "makes its fonts with Python's fontTools, which Windows has not";
    }
    const testing::ScopedWorkDir dir;
    const std::string make_fonts =
        std::string(KELVARA_PYTHON) + " '" + KELVARA_REACHING_FONTS_SCRIPT + "' " +
        std::to_string(kMostFontEms) + " " + std::to_string(kUnitsPerEm) + " fonts";
    ASSERT_EQ(std::system(make_fonts.c_str()), 0) << make_fonts;
    for (const std::string kind : {"right", "left", "up", "down", "last", "advance"}) {
        for (const bool beyond : {false, true}) {
            const std::string path = "fonts/" + kind + (beyond ? "-beyond" : "") + ".ttf";
            SCOPED_TRACE(path);
            const auto bytes = std::make_shared<const std::vector<unsigned char>>(
                read_whole_file(path, "the test's font"));
            ASSERT_EQ(font_damage(*bytes), std::nullopt);
            if (beyond) {
                try {
                    open_font_bytes(bytes, kUnitsPerEm, path);
                    ADD_FAILURE() << "opened";
                } catch (const SdlError& error) {
                    EXPECT_EQ(error.what(),
                              "Cannot open font \"" + path + "\": " + kGlyphsOutOfProportion);
                }
            } else {
                EXPECT_NE(open_font_bytes(bytes, kUnitsPerEm, path), nullptr);
            }
        }
    }
}

TEST_F(HeadlessScreen, TextRendersOnATransparentBackgroundAndLineBreaksStackLines) {
    const FontHandle font = FontEngine(fonts).font;
    const SurfacePtr line = render_text(font.get(), "PAUSED", kWhite);
    EXPECT_EQ(read_pixel(line.get(), 0, 0).a, 0);
    const SurfacePtr block = render_text_block(font.get(), "one\ntwo", kWhite);
    EXPECT_GE(block->h, 2 * TTF_FontLineSkip(font.get()) - 1);
    const SurfacePtr empty = render_text(font.get(), "", kWhite);
    EXPECT_EQ(empty->w, 0);
}

}  // namespace
}  // namespace kelvara
