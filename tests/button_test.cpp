/*
 * Checks a button's box, hover area, clicks and drawing on a headless screen, then how a list of
 * buttons handles one click. Actions are lambdas that count or record their runs, while the lines
 * a click prints gather in the fixture's platform, where the tests read them back. Drawing is
 * judged by reading single pixels from the surface and from the button's rendered label.
 */
#include "ui/button.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image.hpp"
#include "support/headless_screen.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;

constexpr Color kPlain{255, 255, 255};
constexpr Color kHovered{128, 190, 128};

class ButtonTest : public HeadlessScreen {
  protected:
    // x and y are the centre of the box, not its corner. Without an action the button can still be
    // placed, drawn and clicked.
    Button make(double x, double y, int w, int h, Action action = {}, bool active = true) {
        return Button(context, "Story Mode", x, y, w, h, kPlain, kHovered, std::move(action),
                      active);
    }
};

TEST_F(ButtonTest, TheBoxIsCentredWithTheFractionDroppedAndFloorHalves) {
    struct Case {
        double x, y;
        int w, h;
        Rect box;
    };
    // The centre is cut towards zero, then half the size, rounded down, is taken off: 300.75
    // becomes 300, and 300 - 87 = 213. The -0.5 row tells cutting from flooring: 0 - 1 = -1, where
    // flooring first would give -2.
    const std::vector<Case> cases{
        {300.75, 400, 175, 40, {213, 380, 175, 40}},
        {900, 220, 175, 40, {813, 200, 175, 40}},
        {600, 314, 280, 50, {460, 289, 280, 50}},
        {-0.5, 10, 3, 3, {-1, 9, 3, 3}},
    };
    for (const Case& each : cases) {
        const Button button = make(each.x, each.y, each.w, each.h);
        EXPECT_EQ(button.rect, each.box) << each.x << ", " << each.y;
        EXPECT_EQ(button.rect.center(), (Point{trunc_to_int(each.x), trunc_to_int(each.y)}));
    }
}

TEST_F(ButtonTest, TheLeftAndTopEdgesAreInsideTheFarEdgesAreNot) {
    // The box covers x from 813 to 987 and y from 200 to 239, so 988 and 240 are the first
    // positions outside.
    const Button button = make(900, 220, 175, 40);
    EXPECT_TRUE(button.is_hovered({813, 200}));
    EXPECT_TRUE(button.is_hovered({987, 239}));
    EXPECT_FALSE(button.is_hovered({988, 220}));
    EXPECT_FALSE(button.is_hovered({900, 240}));
    EXPECT_FALSE(button.is_hovered({812, 220}));
}

TEST_F(ButtonTest, AClickInsidePrintsItsLineBeforeTheActionRuns) {
    std::vector<std::string> seen_by_action;
    Button button(context, "Endless Mode", 600, 314, 280, 50, kPlain, kHovered,
                  [&] { seen_by_action = platform.lines; });
    button.is_clicked({560, 320}, true);
    // The action copies the lines as it runs, so this line is in the copy only if it was printed
    // first.
    const std::vector<std::string> expected{
        "Endless Mode clicked at (560, 320), rect: [460, 289, 280, 50]"};
    EXPECT_EQ(seen_by_action, expected);
    EXPECT_EQ(platform.take_lines(), expected);
}

TEST_F(ButtonTest, ClicksOutsideOnAnInactiveButtonOrWithoutThePressAreIgnoredSilently) {
    int runs = 0;
    Button inactive = make(
        600, 454, 280, 50, [&] { ++runs; }, false);
    Button active = make(600, 454, 280, 50, [&] { ++runs; });
    inactive.is_clicked({600, 454}, true);
    active.is_clicked({0, 0}, true);
    active.is_clicked({600, 454}, false);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(platform.lines.empty());
    // A missing action does not silence the click: the line is still printed.
    Button no_action = make(600, 454, 280, 50);
    no_action.is_clicked({600, 454}, true);
    EXPECT_EQ(platform.take_lines().size(), 1U);
}

// The label colour of any fully opaque pixel of the rendered label.
Color opaque_label_color(SDL_Surface* label) {
    for (int y = 0; y < label->h; ++y) {
        for (int x = 0; x < label->w; ++x) {
            const SDL_Color pixel = read_pixel(label, x, y);
            if (pixel.a == 255) {
                return {pixel.r, pixel.g, pixel.b};
            }
        }
    }
    // Black is neither label colour, so a label without an opaque pixel fails the comparison.
    return kBlack;
}

TEST_F(ButtonTest, DrawFillsBlackOutlinesRedInsideTheEdgeAndColoursTheLabelByHover) {
    // The button is inactive, yet its label must still follow the hover.
    Button button = make(600, 454, 280, 50, {}, false);
    SDL_Surface* surface = screen.draw_target();
    // Blue is not used by the button, so pixels it leaves alone can be told apart.
    fill(surface, Color{0, 0, 255});
    button.draw(surface, {0, 0});
    EXPECT_EQ(opaque_label_color(button.text_surface.get()), kPlain);
    button.draw(surface, {461, 430});
    EXPECT_EQ(opaque_label_color(button.text_surface.get()), kHovered);

    const auto rgb = [&](int x, int y) {
        const SDL_Color pixel = read_pixel(surface, x, y);
        return Color{pixel.r, pixel.g, pixel.b};
    };
    // The box spans x 460 to 739 and y 429 to 478. The outline is two pixels wide and lies inside
    // it, so black starts at (462, 431) and (740, 478) is still background.
    EXPECT_EQ(rgb(460, 429), kRed);
    EXPECT_EQ(rgb(461, 430), kRed);
    EXPECT_EQ(rgb(739, 478), kRed);
    EXPECT_EQ(rgb(462, 431), kBlack);
    EXPECT_EQ(rgb(459, 429), (Color{0, 0, 255}));
    EXPECT_EQ(rgb(740, 478), (Color{0, 0, 255}));
    EXPECT_EQ(button.text_rect.center(), button.rect.center());
}

TEST_F(ButtonTest, OverlappingButtonsBothRunInListOrder) {
    std::vector<std::string> order;
    ButtonList buttons{
        std::make_shared<Button>(context, "Restart", 85, 400, 175, 40, kPlain, kHovered,
                                 [&] { order.push_back("restart"); }),
        std::make_shared<Button>(context, "Exit", 255, 400, 175, 40, kPlain, kHovered,
                                 [&] { order.push_back("exit"); }),
    };
    // Restart covers x from -2 to 172 and Exit from 168 to 342, so 170 lies in both.
    click_buttons(buttons, {170, 400});
    EXPECT_EQ(order, (std::vector<std::string>{"restart", "exit"}));
    EXPECT_EQ(platform.take_lines().size(), 2U);
}

TEST_F(ButtonTest, AnActionThatDropsTheOwnersListDoesNotCutTheWalkShort) {
    ButtonList buttons;
    int later_runs = 0;
    // This action empties the list while click_buttons is still going through it. The second
    // button must run all the same, so the walk cannot depend on the caller's list to reach the
    // buttons or keep them alive.
    buttons.push_back(std::make_shared<Button>(context, "Main Menu", 100, 100, 50, 50, kPlain,
                                               kHovered, [&] { buttons.clear(); }));
    buttons.push_back(std::make_shared<Button>(context, "Exit", 100, 100, 50, 50, kPlain, kHovered,
                                               [&] { ++later_runs; }));
    click_buttons(buttons, {100, 100});
    EXPECT_TRUE(buttons.empty());
    EXPECT_EQ(later_runs, 1);
}

}  // namespace
}  // namespace kelvara
