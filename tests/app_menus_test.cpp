#include <gtest/gtest.h>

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

// The centres of the pause menu's Resume, Restart, Main Menu and Exit at 1200 x 800.
const std::vector<Point> kPauseBoxes{{900, 220}, {900, 295}, {900, 370}, {900, 510}};

class ClicksDuringPlay : public AppMenusTest,
                         public ::testing::WithParamInterface<testing::PlayStart> {};

// The pause menu's buttons are not drawn during play: a click into the window (to give it
// focus, say) must not restart, leave or quit the game.
TEST_P(ClicksDuringPlay, AtThePauseBoxesLeaveTheGameRunning) {
    const testing::PlayStart& play = GetParam();
    (app.*play.start)();
    ASSERT_TRUE(app.run_frame());
    const Mode* field = &app.mode();
    platform.lines.clear();
    for (const Point& box : kPauseBoxes) {
        click(box);
        ASSERT_TRUE(app.run_frame()) << box.x << ", " << box.y;
        EXPECT_TRUE(app.state().is_app_state(play.state)) << box.x << ", " << box.y;
    }
    EXPECT_EQ(&app.mode(), field) << "no restart";
    EXPECT_EQ(platform.lines, std::vector<std::string>{});

    push_key_down(SDLK_ESCAPE);
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED)) << "Escape still pauses";
}

INSTANTIATE_TEST_SUITE_P(EveryPlayState, ClicksDuringPlay,
                         ::testing::ValuesIn(testing::kPlayStarts), testing::play_start_name);

struct PausedClick {
    std::string label;
    Point at;
    APPSTATE after;
    std::string line;
};

class ClicksWhilePaused : public AppMenusTest, public ::testing::WithParamInterface<PausedClick> {};

TEST_P(ClicksWhilePaused, RunTheButtonsAtTheSamePlaces) {
    const PausedClick& each = GetParam();
    app.play_endless();
    ASSERT_TRUE(app.run_frame());
    app.pause_state_toggle();
    ASSERT_TRUE(app.run_frame());
    platform.lines.clear();
    click(each.at);
    const bool runs_on = app.run_frame();
    EXPECT_EQ(runs_on, each.after != APPSTATE::QUIT_APP);
    EXPECT_TRUE(app.state().is_app_state(each.after));
    ASSERT_FALSE(platform.lines.empty());
    EXPECT_EQ(platform.lines.front(), each.line);
}

INSTANTIATE_TEST_SUITE_P(
    PauseMenu, ClicksWhilePaused,
    ::testing::Values(PausedClick{"Resume",
                                  {900, 220},
                                  APPSTATE::ENDLESS,
                                  "Resume clicked at (900, 220), rect: [813, 200, 175, 40]"},
                      PausedClick{"Restart",
                                  {900, 295},
                                  APPSTATE::ENDLESS,
                                  "Restart clicked at (900, 295), rect: [813, 275, 175, 40]"},
                      PausedClick{"MainMenu",
                                  {900, 370},
                                  APPSTATE::MAIN_MENU,
                                  "Main Menu clicked at (900, 370), rect: [813, 350, 175, 40]"},
                      PausedClick{"Exit",
                                  {900, 510},
                                  APPSTATE::QUIT_APP,
                                  "Exit clicked at (900, 510), rect: [813, 500, 175, 40]"}),
    [](const auto& info) { return info.param.label; });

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
    EXPECT_EQ(platform.lines, std::vector<std::string>{"Music turned off."});
}

TEST_F(AppMenusTest, MainMenuFromThePauseMenuReplacesTheMainMenuAndShowsIt) {
    app.play_endless();
    app.pause_state_toggle();
    ASSERT_TRUE(app.run_frame());
    const MainMenu* before = &app.main_menu();
    platform.lines.clear();
    click({900, 370});
    ASSERT_TRUE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::MAIN_MENU));
    EXPECT_NE(&app.main_menu(), before);
    EXPECT_EQ(platform.lines.front(), "Main Menu clicked at (900, 370), rect: [813, 350, 175, 40]");
    // Its Quit button's red outline is on the window.
    const Rect quit = app.main_menu().buttons.back()->rect;
    const SDL_Color corner = read_pixel(app.screen().surface(), quit.x, quit.y);
    EXPECT_EQ(corner.r, 255);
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
