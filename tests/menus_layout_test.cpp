/*
 * Checks the pause and game-over menus side by side: button places for several window sizes,
 * actions, printed lines, input and titles. Both menus share one window and one list of action
 * words, so a test that uses both tells them apart by order. Events are pushed on the SDL queue
 * and then drained into one chosen menu. Layouts change on update(), and the game-over menu also
 * rebuilds on a resize event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/image.hpp"
#include "support/headless_screen.hpp"
#include "support/sdl_events.hpp"
#include "ui/gameover.hpp"
#include "ui/pause.hpp"

namespace kelvara {
namespace {

using testing::HeadlessScreen;

// Returns copies, so the result does not change when a menu lays its buttons out again.
std::vector<Rect> boxes_of(const ButtonList& buttons) {
    std::vector<Rect> result;
    for (const auto& button : buttons) {
        result.push_back(button->rect);
    }
    return result;
}

// The list is declared before both menus, whose callbacks write to it through the fixture.
class OverlayMenus : public HeadlessScreen {
  protected:
    std::vector<std::string> ran;
    PauseMenu pause{context, [this] { ran.push_back("resume"); },
                    [this] { ran.push_back("restart"); }, [this] { ran.push_back("menu"); },
                    [this] { ran.push_back("quit"); }};
    GameOverMenu game_over{context, [this] { ran.push_back("restart"); },
                           [this] { ran.push_back("menu"); }, [this] { ran.push_back("quit"); }};

    // Empties the queue into the given menu, so nothing is left over for the other one. Events
    // have to be pushed before this call, since it returns as soon as the queue is empty.
    void deliver_to(auto& menu) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            menu.handle_event(event);
        }
    }
};

// A window size with the rectangles expected from each menu, in button order.
struct LayoutCase {
    int width;
    int height;
    std::vector<Rect> pause;
    std::vector<Rect> game_over;
};

// Buttons are placed by their centres. A width of 175 puts the left edge 87 before the centre: 900
// - 87 = 813 at a width of 1200, and 450 - 87 = 363 at 601.
TEST_F(OverlayMenus, UpdateLaysTheButtonsOutForTheWindowSize) {
    const std::vector<LayoutCase> cases{
        {1200,
         800,
         {{813, 200, 175, 40}, {813, 275, 175, 40}, {813, 350, 175, 40}, {813, 500, 175, 40}},
         {{213, 380, 175, 40}, {513, 480, 175, 40}, {813, 380, 175, 40}}},
        // Two floor divisions put the pause buttons at 450, not at three quarters (450.75);
        // the game-over centres 150.25, 300.5 and 450.75 lose their fractions.
        {601,
         800,
         {{363, 200, 175, 40}, {363, 275, 175, 40}, {363, 350, 175, 40}, {363, 500, 175, 40}},
         {{63, 380, 175, 40}, {213, 480, 175, 40}, {363, 380, 175, 40}}},
        {1201,
         801,
         {{813, 200, 175, 40}, {813, 275, 175, 40}, {813, 350, 175, 40}, {813, 500, 175, 40}},
         {{213, 380, 175, 40}, {513, 480, 175, 40}, {813, 380, 175, 40}}},
    };
    // The same two menus go through the sizes in turn, so the last case also shows that nothing of
    // the narrow layout stays behind.
    for (const LayoutCase& each : cases) {
        screen.resize(each.width, each.height);
        pause.update();
        game_over.update();
        EXPECT_EQ(boxes_of(pause.buttons), each.pause) << each.width << "x" << each.height;
        EXPECT_EQ(boxes_of(game_over.buttons), each.game_over) << each.width << "x" << each.height;
    }
}

TEST_F(OverlayMenus, LabelsActionsAndTitleFontsFollowTheirTables) {
    for (const auto& button : pause.buttons) {
        button->is_clicked(button->rect.center(), true);
    }
    for (const auto& button : game_over.buttons) {
        button->is_clicked(button->rect.center(), true);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"resume", "restart", "menu", "quit", "restart", "menu",
                                             "quit"}));
    const std::vector<std::string> lines = platform.take_lines();
    ASSERT_EQ(lines.size(), 7U);
    // The click was at the centre of the box: 813 + 87 = 900 and 500 + 20 = 520.
    EXPECT_EQ(lines[3], "Exit clicked at (900, 520), rect: [813, 500, 175, 40]");
    EXPECT_EQ(lines[5], "Main Menu clicked at (600, 500), rect: [513, 480, 175, 40]");
    EXPECT_EQ(pause.buttons[3]->text_unhovered_color, (Color{200, 50, 50}));
    EXPECT_EQ(pause.buttons[0]->text_unhovered_color, (Color{50, 100, 200}));
    // Compares the font handles themselves, so asking the engine again for the same kind must give
    // the same font.
    EXPECT_EQ(pause.font, FontEngine(fonts).font);
    EXPECT_EQ(game_over.font, FontEngine(fonts, "GameOver").font);
}

TEST_F(OverlayMenus, EscapeResumesOnlyInThePauseMenu) {
    testing::push_key_down(SDLK_ESCAPE);
    deliver_to(pause);
    // The first Escape was used up by the pause menu, so the game-over menu needs one of its own
    // to ignore.
    testing::push_key_down(SDLK_ESCAPE);
    deliver_to(game_over);
    EXPECT_EQ(ran, std::vector<std::string>{"resume"});
}

TEST_F(OverlayMenus, TheGameOverMenuRebuildsOnAResizeEvent) {
    screen.resize(601, 600);
    testing::push_resize(601, 600);
    deliver_to(game_over);
    // The first centre is 601 / 4 cut to 150, less 87 gives 63. Half the height, 300, less half
    // the button's 40 gives 280.
    EXPECT_EQ(game_over.buttons[0]->rect, (Rect{63, 280, 175, 40}));
    // The pause menu waits for its next paused frame.
    testing::push_resize(601, 600);
    deliver_to(pause);
    // Still the place for the base window, as this menu has had no update since the resize.
    EXPECT_EQ(pause.buttons[0]->rect, (Rect{813, 200, 175, 40}));
}

// The outer centres are 85 and 255, so Restart spans columns -2 to 172 and Exit 168 to 342. A
// click at 170 hits both, in list order. Main Menu is also centred on 170 but lies 100 pixels
// lower.
TEST_F(OverlayMenus, InANarrowWindowOneClickRunsRestartAndThenExit) {
    screen.resize(340, 600);
    game_over.update();
    platform.mouse = {170, 300};
    testing::push_left_click(170, 300);
    deliver_to(game_over);
    EXPECT_EQ(ran, (std::vector<std::string>{"restart", "quit"}));
    EXPECT_EQ(platform.take_lines(),
              (std::vector<std::string>{"Restart clicked at (170, 300), rect: [-2, 280, 175, 40]",
                                        "Exit clicked at (170, 300), rect: [168, 280, 175, 40]"}));
}

// Whether some pixel within `reach` of (cx, cy) has exactly that colour.
bool colour_near(const SDL_Surface* surface, int cx, int cy, int reach, Color wanted) {
    // Searches a square of 2 * reach + 1 pixels a side, 25 by 25 for a reach of 12. It is not
    // clipped here, so it must lie inside the surface.
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const SDL_Color pixel = read_pixel(surface, x, y);
            if (Color{pixel.r, pixel.g, pixel.b} == wanted) {
                return true;
            }
        }
    }
    return false;
}

// Searches an area about each centre, because the exact centre pixel may fall in a gap between
// letters.
TEST_F(OverlayMenus, TitlesAreDrawnAboutTheirCentres) {
    fill(screen.draw_target(), kBlack);
    pause.draw();
    EXPECT_TRUE(colour_near(screen.surface(), 600, 400, 12, kWhite));
    // Without this fill the white pause title would still stand at (600, 400) and fail the last
    // check.
    fill(screen.draw_target(), kBlack);
    game_over.draw();
    EXPECT_TRUE(colour_near(screen.surface(), 600, 100, 30, kRed));
    EXPECT_FALSE(colour_near(screen.surface(), 600, 400, 12, kWhite));
}

}  // namespace
}  // namespace kelvara
