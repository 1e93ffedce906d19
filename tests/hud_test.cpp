/*
 * Checks the player display in two ways: through the strings, places and rectangles it reports,
 * and through the pixels it draws. Tests set player fields or the platform clock first, then read
 * the display, which works its values out from them. The pixel tests black out the window, draw,
 * keep a copy, then build a reference on the same window and compare the two. A new window size
 * reaches the layout through update(), not through draw().
 */
#include "ui/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/player.hpp"
#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/platform_skips.hpp"
#include "text/font.hpp"
#include "text/text.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;

// The display is built from the player, so the player has to stay declared first.
class HeadsUpDisplay : public HeadlessScreen {
  protected:
    Player player{context};
    PlayerUI ui{context, player, 0};

    // Drops the positions so that one comparison covers the wording, the order and the number of
    // lines.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const PlayerUI::Line& line : ui.lines()) {
            result.push_back(line.text);
        }
        return result;
    }

    // Takes its bounds from the first image, so the second must be at least as large. Alpha is not
    // compared, and the walk stops at the first difference to report one place instead of
    // thousands.
    bool same_pixels(const SDL_Surface* a, const SDL_Surface* b) {
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                const SDL_Color p = read_pixel(a, x, y);
                const SDL_Color q = read_pixel(b, x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b) {
                    ADD_FAILURE() << "differs at (" << x << ", " << y << ")";
                    return false;
                }
            }
        }
        return true;
    }
};

// A size of 12.97 shows as 12: the fraction is cut, not rounded. The score stands 200 pixels in
// from the right edge, 1200 - 200 = 1000.
TEST_F(HeadsUpDisplay, ShowsTheSixTextsAtTheirPlaces) {
    player.size = 12.97;
    player.score = 340;
    const std::vector<std::string> expected{
        "Time: 00:00",          "Size: 12",  "Level: 0", "Snow Fall Threshold: 998",
        "Size to level up: 10", "Score: 340"};
    EXPECT_EQ(texts(), expected);
    const auto lines = ui.lines();
    EXPECT_EQ(lines[0].at, (Point{10, 10}));
    EXPECT_EQ(lines[4].at, (Point{10, 130}));
    EXPECT_EQ(lines[5].at, (Point{1000, 10}));
}

// The clock is in milliseconds: 59,999 is still 59 whole seconds, and 6,000,000 is 6,000 seconds,
// shown as 100 minutes since there is no hours field.
TEST_F(HeadsUpDisplay, TimeCountsMinutesWithoutWrappingThem) {
    const std::vector<std::pair<std::uint32_t, std::string>> cases{
        {59'999, "Time: 00:59"}, {60'000, "Time: 01:00"}, {6'000'000, "Time: 100:00"}};
    for (const auto& [elapsed, shown] : cases) {
        platform.now = elapsed;
        EXPECT_EQ(ui.lines()[0].text, shown);
    }
}

struct BarCase {
    double size;
    int level_up_size;
    Rect fill;
    Color color;
};

// The fill lies 2 pixels inside the outline. At 10 of 20 it is 600 * 0.5 - 4 = 296 wide, not half
// of 596, and each colour part is 127.5 cut to 127. At 25 of 20 the progress stops at full.
TEST_F(HeadsUpDisplay, TheBarFillsWithProgressFromRedToGreen) {
    const std::vector<BarCase> cases{
        {10, 20, {302, 752, 296, 16}, {127, 127, 0}},
        {25, 20, {302, 752, 596, 16}, {0, 255, 0}},
        // A reducer can take the threshold to zero or below: the bar shows full.
        {10, 0, {302, 752, 596, 16}, {0, 255, 0}},
        {10, -30, {302, 752, 596, 16}, {0, 255, 0}},
    };
    for (const BarCase& each : cases) {
        player.width = player.height = each.size;
        player.level_up_size = each.level_up_size;
        const PlayerUI::SizeBar bar = ui.size_bar();
        EXPECT_EQ(bar.outline, (Rect{300, 750, 600, 20}));
        EXPECT_EQ(bar.fill, each.fill) << each.size << " of " << each.level_up_size;
        EXPECT_EQ(bar.fill_color, each.color) << each.size << " of " << each.level_up_size;
    }
}

// With half the progress the fill ends before x = 598, so x = 400 samples the fill and x = 700 the
// empty part.
TEST_F(HeadsUpDisplay, DrawShowsTheBarAndTextsOverThePlayField) {
    player.width = player.height = 10;
    player.level_up_size = 20;
    fill(screen.draw_target(), kBlack);
    ui.draw();
    SDL_Surface* window = screen.draw_target();
    const SDL_Color outline = read_pixel(window, 300, 750);
    EXPECT_EQ(outline.r + outline.g + outline.b, 3 * 255);
    const SDL_Color filled = read_pixel(window, 400, 760);
    EXPECT_EQ(filled.r, 127);
    EXPECT_EQ(filled.g, 127);
    const SDL_Color beyond = read_pixel(window, 700, 760);
    EXPECT_EQ(beyond.r + beyond.g + beyond.b, 0) << "the bar's empty part shows the field";
    if (!testing::has_arial()) {
        GTEST_SKIP() << "no Arial here (Wine has none): its stand-in draws the time elsewhere";
    }
    // Counts over a stretch of row 20, which crosses the text placed at (10, 10), so the check
    // does not hang on the shape of one letter.
    int lit = 0;
    for (int x = 10; x < 100; ++x) {
        lit += read_pixel(window, x, 20).r > 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 0) << "the time text";
}

// Only the part of the overlay that holds something is cleared and blitted; text that got
// shorter must still leave nothing behind.
TEST_F(HeadsUpDisplay, ADrawAfterLongerTextsLooksLikeAFreshDisplaysDraw) {
    // These values give a longer score and a longer time than the zeros drawn next, so leftovers
    // would show at their ends.
    player.score = 123456789;
    platform.now = 6'000'000;
    ui.draw();
    player.score = 0;
    platform.now = 0;
    fill(screen.draw_target(), kBlack);
    ui.draw();
    // The reference is drawn on the same window, so this result has to be copied away first.
    SurfacePtr redrawn = create_image(1200, 800);
    blit(screen.draw_target(), redrawn.get(), 0, 0);

    // A display that has never drawn has no earlier text to leave behind.
    PlayerUI fresh{context, player, 0};
    fill(screen.draw_target(), kBlack);
    fresh.draw();
    EXPECT_TRUE(same_pixels(redrawn.get(), screen.surface()));
}

// In a narrow window the score overlaps the time; their shared pixels blend once.
TEST_F(HeadsUpDisplay, OverlappingTextsInANarrowWindowLookAsOneOverlayBlit) {
    // The score starts at 260 - 200 = 60, while the time starts at 10 and runs past it.
    screen.resize(260, 300);
    ui.update();
    player.score = 88888;
    fill(screen.draw_target(), kBlack);
    ui.draw();
    SurfacePtr shown = create_image(260, 300);
    blit(screen.draw_target(), shown.get(), 0, 0);
    // The whole overlay blitted at once: what the display must look like.
    fill(screen.draw_target(), kBlack);
    // Uses the overlay as the draw above left it, so it has to come after that draw.
    blit(ui.surface.get(), screen.draw_target(), 0, 0);
    EXPECT_TRUE(same_pixels(shown.get(), screen.surface()));
}

// The bar starts at a quarter of the width, spans half of it and sits 50 above the bottom: 600 by
// 400 gives 150, 300 and 350.
TEST_F(HeadsUpDisplay, AfterAResizeTheNextUpdateFollowsTheNewWindow) {
    screen.resize(600, 400);
    ui.draw();  // still the old overlay: no failure, it only covers more than the window
    EXPECT_EQ(ui.surface->w, 1200);
    ui.update();
    EXPECT_EQ(ui.rect, (Rect{0, 0, 600, 400}));
    EXPECT_EQ(ui.size_bar().outline, (Rect{150, 350, 300, 20}));
    EXPECT_EQ(ui.lines()[5].at, (Point{400, 10}));
}

TEST_F(HeadsUpDisplay, TheTrackLineNamesTheTrackOrNone) {
    const FontHandle font = FontEngine(fonts, font_kind::ui).font;
    for (const std::optional<std::string>& track :
         {std::optional<std::string>{}, std::optional<std::string>{"Winter Waves"}}) {
        fill(screen.draw_target(), kBlack);
        ui.draw_track_playing(track);
        SurfacePtr shown = create_image(1200, 800);
        blit(screen.draw_target(), shown.get(), 0, 0);

        fill(screen.draw_target(), kBlack);
        // Renders the expected line independently with the same font, so the comparison covers
        // wording, colour and place together.
        const SurfacePtr expected =
            render_text(font.get(), "Now Playing: " + track.value_or("None"), kWhite);
        blit(expected.get(), screen.draw_target(), 10, 160);
        EXPECT_TRUE(same_pixels(shown.get(), screen.surface())) << track.value_or("None");
    }
}

}  // namespace
}  // namespace kelvara
