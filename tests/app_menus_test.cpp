/*
 * Drives a whole App through its main and pause menus with synthetic clicks, keys and window
 * events, then checks the application state, the printed lines and the window's contents. Queued
 * input takes effect when run_frame or handle_events runs, so a test queues its events, pumps them
 * and then asserts. Where a test starts a mode before it checks printed lines, it clears
 * platform.lines in between, so that the first line left is the one its click caused.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "app.hpp"
#include "mode.hpp"
#include "platform/image.hpp"
#include "support/app_fixture.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::push_key_down;

using AppMenusTest = testing::AppFixture;

class ClicksDuringPlay : public AppMenusTest,
                         public ::testing::WithParamInterface<testing::PlayStart> {};

// The pause menu's buttons are not drawn during play: a click into the window (to give it
// focus, say) must not restart, leave or quit the game.
TEST_P(ClicksDuringPlay, AtThePauseBoxesLeaveTheGameRunning) {
    const testing::PlayStart& play = GetParam();
    (app.*play.start)();
    ASSERT_TRUE(app.run_frame());
    // This address stands for the running game: the comparison after the clicks takes a different
    // one as a restart.
    const Mode* field = &app.mode();
    platform.lines.clear();
    // The centres are copied out first, so that the click loop holds nothing inside the menu while
    // frames run.
    std::vector<Point> pause_boxes;
    for (const auto& button : app.pause_menu().buttons) {
        pause_boxes.push_back(button->rect.center());
    }
    for (const Point& box : pause_boxes) {
        click(box);
        ASSERT_TRUE(app.run_frame()) << box.x << ", " << box.y;
        EXPECT_TRUE(app.state().is_app_state(play.state)) << box.x << ", " << box.y;
    }
    EXPECT_EQ(&app.mode(), field) << "no restart";
    EXPECT_EQ(platform.lines, std::vector<std::string>{});

    // Shows that input still reaches the game; otherwise the checks above would also pass for an
    // app that had gone deaf.
    push_key_down(SDLK_ESCAPE);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED)) << "Escape still pauses";
}

INSTANTIATE_TEST_SUITE_P(EveryPlayState, ClicksDuringPlay,
                         ::testing::ValuesIn(testing::kPlayStarts), testing::play_start_name);

struct PausedClick {
    // Becomes the end of the test's name, where GoogleTest allows no spaces: "MainMenu" here,
    // "Main Menu" in the label.
    std::string name;
    // The button's place in the pause menu's list, and its label.
    std::size_t button;
    std::string label;
    // QUIT_APP here also means that the frame handling the click must return false.
    APPSTATE after;
};

class ClicksWhilePaused : public AppMenusTest, public ::testing::WithParamInterface<PausedClick> {};

TEST_P(ClicksWhilePaused, RunTheButtonsAtTheSamePlaces) {
    const PausedClick& each = GetParam();
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    app.pause_state_toggle();
    ASSERT_TRUE(app.run_frame());
    platform.lines.clear();
    const Button& button = *app.pause_menu().buttons.at(each.button);
    // Stops the test if the list's order changes, since the click would then run another button's
    // action.
    ASSERT_EQ(button.text, each.label);
    // Built before the click, so that nothing is read through the button once a frame has acted on
    // it.
    const std::string line = button.click_line(button.rect.center());
    click(button.rect.center());
    const bool runs_on = app.run_frame();
    EXPECT_EQ(runs_on, each.after != APPSTATE::QUIT_APP);
    EXPECT_TRUE(app.state().is_app_state(each.after));
    ASSERT_FALSE(platform.lines.empty());
    // Compares the first line alone, because an action may print its own lines after it, as
    // restart() and go_to_menu() do.
    EXPECT_EQ(platform.lines.front(), line);
}

INSTANTIATE_TEST_SUITE_P(PauseMenu, ClicksWhilePaused,
                         ::testing::Values(PausedClick{"Resume", 0, "Resume", APPSTATE::ENDLESS},
                                           PausedClick{"Restart", 1, "Restart", APPSTATE::ENDLESS},
                                           PausedClick{"MainMenu", 2, "Main Menu",
                                                       APPSTATE::MAIN_MENU},
                                           PausedClick{"Exit", 3, "Exit", APPSTATE::QUIT_APP}),
                         [](const auto& info) { return info.param.name; });

// Both events wait in the queue for one pass. The click moves the app to ENDLESS, so the Escape
// behind it pauses. Were the screen chosen once per pass, Escape would go to the main menu, which
// ignores it, and the state would end as ENDLESS.
TEST_F(AppMenusTest, AnEventAfterAClickInTheSamePassGoesToTheNewStatesScreen) {
    const std::string endless_clicked =
        app.main_menu().buttons[0]->click_line(app.main_menu().buttons[0]->rect.center());
    click(app.main_menu().buttons[0]->rect.center());
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    ASSERT_TRUE(endless_clicked.starts_with("Endless Mode clicked at "));
    EXPECT_EQ(platform.lines.front(), endless_clicked);
}

TEST_F(AppMenusTest, TheWindowTakesItsNewSizeBeforeTheMenuSeesTheResize) {
    const Rect at_base = app.main_menu().buttons[0]->rect;
    // The odd width checks the rounding too: 601 / 2 gives 300. A menu laid out before the window
    // took its new size would still centre on 600, half of the base width of 1200.
    testing::push_resize(601, 700);
    app.handle_events();
    // Laid out for 601 x 700: centred on 300, and higher up the shorter window.
    const Rect laid_out = app.main_menu().buttons[0]->rect;
    EXPECT_EQ(laid_out.centerx(), 300);
    EXPECT_LT(laid_out.y, at_base.y);
    EXPECT_EQ(laid_out.w, at_base.w);
    EXPECT_EQ(app.main_menu().title_image->w, 300);
}

TEST_F(AppMenusTest, AfterAWindowCloseTheRestOfThePassReachesOnlyTheSoundManager) {
    testing::push_window_close();
    click(app.main_menu().buttons[0]->rect.center());
    push_key_down(SDLK_m);
    EXPECT_FALSE(app.run_frame());
    // A click that got through would have put its "clicked at" line in front of this one.
    EXPECT_EQ(platform.lines, std::vector<std::string>{"Music turned off."});
}

TEST_F(AppMenusTest, MainMenuFromThePauseMenuReplacesTheMainMenuAndShowsIt) {
    app.play_endless();
    app.pause_state_toggle();
    ASSERT_TRUE(app.run_frame());
    // Kept for comparing addresses and not read through later, as the menu it points to is
    // replaced.
    const MainMenu* before = &app.main_menu();
    platform.lines.clear();
    const Button& main_menu = *app.pause_menu().buttons.at(2);
    const std::string line = main_menu.click_line(main_menu.rect.center());
    ASSERT_TRUE(line.starts_with("Main Menu clicked at "));
    click(main_menu.rect.center());
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
    EXPECT_NE(&app.main_menu(), before);
    EXPECT_EQ(platform.lines.front(), line);
    // Its Quit button's red outline is on the window.
    const Rect quit = app.main_menu().buttons.back()->rect;
    const SDL_Color corner = read_pixel(app.screen().surface(), quit.x, quit.y);
    EXPECT_EQ(corner.r, 255);
    // The channels are unsigned, so a sum of 0 means that both are 0.
    EXPECT_EQ(corner.g + corner.b, 0);
}

TEST_F(AppMenusTest, TheMainMenuAnimatesFrameByFrame) {
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    EXPECT_EQ(app.main_menu().background_animation.current_frame, 1U);
}

}  // namespace
}  // namespace kelvara
