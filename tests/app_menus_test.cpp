#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.hpp"
#include "platform/image.hpp"
#include "support/fake_platform.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::push_key_down;
using testing::push_left_click;

class AppMenusTest : public ::testing::Test {
  protected:
    FakePlatform platform;
    App app{"Alpha 1.3.1a", platform};

    void click(Point at) {
        platform.mouse = at;
        push_left_click(at.x, at.y);
    }
};

TEST_F(AppMenusTest, AClickDuringPlayHitsTheUndrawnExitOfThePauseMenu) {
    app.play_endless();
    platform.lines.clear();
    click({900, 510});
    EXPECT_FALSE(app.run_frame());
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::QUIT_APP));
    EXPECT_EQ(platform.lines,
              std::vector<std::string>{"Exit clicked at (900, 510), rect: [813, 500, 175, 40]"});
}

TEST_F(AppMenusTest, AnEventAfterAClickInTheSamePassGoesToTheNewStatesScreen) {
    click({560, 320});
    push_key_down(SDLK_ESCAPE);
    app.handle_events();
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::PAUSED));
    EXPECT_EQ(platform.lines.front(),
              "Endless Mode clicked at (560, 320), rect: [460, 289, 280, 50]");
}

TEST_F(AppMenusTest, TheWindowTakesItsNewSizeBeforeTheMenuSeesTheResize) {
    testing::push_resize(601, 700);
    app.handle_events();
    // Laid out for 601 x 700: centre x 300, start_y 175 + 100.
    EXPECT_EQ(app.main_menu().buttons[0]->rect, (Rect{160, 250, 280, 50}));
    EXPECT_EQ(app.main_menu().title_image->w, 300);
}

TEST_F(AppMenusTest, AfterAWindowCloseTheRestOfThePassReachesOnlyTheSoundManager) {
    testing::push_window_close();
    click({560, 320});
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
    const SDL_Color corner = read_pixel(app.screen().surface(), 500, 569);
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
