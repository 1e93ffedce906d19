#include "sound.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app.hpp"
#include "support/app_fixture.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::push_key_down;

using Lines = std::vector<std::string>;

// The whole game with its real assets and SDL_mixer: the App's mode starts and frames drive
// the sound manager. The generated tracks last far longer than any of these tests.
using AppSoundTest = testing::AppFixture;

TEST_F(AppSoundTest, EnteringEndlessTakesTwoNamesAndThePassAfterPlaysTheSecond) {
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(platform.lines, Lines{"Playing menu music"});
    const std::vector<std::string> queue = app.sound().music_queue();
    platform.lines.clear();
    app.play_endless();
    const Lines lines{"Starting music playback.", "Entering endless mode, starting music."};
    EXPECT_EQ(platform.lines, lines);
    EXPECT_EQ(app.sound().current_track(), queue[0]);
    app.handle_events();
    EXPECT_EQ(app.sound().current_track(), queue[1]);
    EXPECT_EQ(app.sound().music_queue().size(), queue.size() - 2);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.2);
}

TEST_F(AppSoundTest, F7PrintsThePlayingTrackAndMTurnsTheMusicOff) {
    app.play_endless();
    const std::string playing = *app.sound().current_track();
    platform.lines.clear();
    push_key_down(SDLK_F7);
    push_key_down(SDLK_m);
    app.handle_events();
    const Lines lines{"current track: " + playing, "Music turned off."};
    EXPECT_EQ(platform.lines, lines);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(app.sound().music_active());
}

}  // namespace
}  // namespace kelvara
