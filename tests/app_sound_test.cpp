/*
 * Runs the whole App and checks its music from three sides: the sound manager's state, the lines
 * printed and what SDL_mixer reports as playing. Mode starts act at once, while keys, device
 * events and the move to the next track wait for an event pass.
 */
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

using testing::push_audio_device_removed;
using testing::push_key_down;

using Lines = std::vector<std::string>;

// The whole game with its real assets and SDL_mixer: the App's mode starts and frames drive
// the sound manager. The generated tracks last far longer than any of these tests.
using AppSoundTest = testing::AppFixture;

TEST_F(AppSoundTest, EnteringEndlessTakesTwoNamesAndThePassAfterPlaysTheSecond) {
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(platform.lines, Lines{"Playing menu music"});
    // A copy from before the start, since playing takes names off the front: queue[0] at the
    // start, queue[1] in the next pass, leaving two fewer.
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
    // Copied while the track plays, because M turns the music off in the same pass that prints the
    // name.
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

// The id SDL gave the device the mixer opened: the one that plays.
SDL_AudioDeviceID opened_device() {
    // Ids start at 1 because SDL uses 0 for failure, which is also what this returns when no
    // device plays.
    for (SDL_AudioDeviceID id = 1; id < 32; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            return id;
        }
    }
    ADD_FAILURE() << "no audio device plays";
    return 0;
}

TEST_F(AppSoundTest, TheEndlessGamePlaysOnAfterItsAudioDeviceIsLostSayingSoOnce) {
    app.play_endless();
    const SDL_AudioDeviceID device = opened_device();
    platform.lines.clear();
    push_audio_device_removed(device);
    // Several frames follow the one event, so a message repeated each frame would show up as extra
    // error lines.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(app.run_frame());
    }
    EXPECT_EQ(platform.error_lines,
              Lines{"kelvara: Lost the audio device (driver dummy); playing on without sound"});
    EXPECT_TRUE(app.state().is_app_state(APPSTATE::ENDLESS));
    EXPECT_TRUE(platform.lines.empty());
    // The music switch must still answer after the loss.
    push_key_down(SDLK_m);
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(platform.lines, Lines{"Music turned off."});
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace kelvara
