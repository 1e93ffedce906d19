#include "platform/mixer.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/sdl_error.hpp"
#include "sound.hpp"
#include "support/environment.hpp"
#include "support/fixture_files.hpp"
#include "support/sdl_session.hpp"

namespace kelvara {
namespace {

using testing::ScopedWorkDir;
using testing::SdlSession;
using testing::write_tone_wav;

constexpr Uint32 kMusicEnd = SoundManager::MUSIC_END_EVENT;

int waiting_music_ends() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, kMusicEnd, kMusicEnd);
}

// SDL_mixer itself, on the dummy audio driver, which plays in real time: what the fake mixer
// stands in for.
class SdlMixerTest : public ::testing::Test {
  protected:
    // Sounds that outlast any test.
    static constexpr const char* kLong = "sounds/long.wav";

    SdlMixerTest() {
        write_tone_wav(kLong, 5000);
        mixer.post_music_end_as(kMusicEnd);
    }

    ScopedWorkDir dir;
    SdlSession sdl{SDL_INIT_AUDIO | SDL_INIT_EVENTS};
    SdlMixer mixer;
};

// SDL's disk audio driver, writing to nowhere and never waiting: the audio thread mixes as
// fast as it can, so a track plays out in a moment rather than in real time. In force while
// this lives; the test main's dummy driver comes back afterwards.
class InstantAudioDriver {
  public:
    InstantAudioDriver() {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        testing::set_environment("SDL_DISKAUDIOFILE", "/dev/null");
        testing::set_environment("SDL_DISKAUDIODELAY", "0");
    }
    ~InstantAudioDriver() {
        testing::remove_environment("SDL_DISKAUDIODELAY");
        testing::remove_environment("SDL_DISKAUDIOFILE");
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    InstantAudioDriver(const InstantAudioDriver&) = delete;
    InstantAudioDriver& operator=(const InstantAudioDriver&) = delete;
};

class SdlMixerOnInstantAudio : public ::testing::Test {
  protected:
    SdlMixerOnInstantAudio() { mixer.post_music_end_as(kMusicEnd); }

    ScopedWorkDir dir;
    InstantAudioDriver driver;
    SdlSession sdl{SDL_INIT_AUDIO | SDL_INIT_EVENTS};
    SdlMixer mixer;
};

// A track ten seconds long ends well within the bound only because nothing waits for its
// length: the wait is for the audio thread's notification, and the bound is there for a
// mixer that never sends one.
TEST_F(SdlMixerOnInstantAudio, TheEndOfATrackPostsTheMusicEndEvent) {
    const char* track = "sounds/ten_seconds.wav";
    write_tone_wav(track, 10'000);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    mixer.play_music(track, 1);
    const Uint32 deadline = SDL_GetTicks() + 5000;
    SDL_Event event{};
    while (event.type != kMusicEnd && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
        if (SDL_WaitEventTimeout(&event, 100) == 0) {
            event.type = 0;
        }
    }
    EXPECT_EQ(event.type, kMusicEnd);
    EXPECT_FALSE(mixer.music_playing());
}

TEST_F(SdlMixerTest, OnlyAHaltOfPlayingMusicPostsTheEventAtOnce) {
    struct Case {
        const char* name;
        void (*step)(SdlMixer&);
        int posted;
    };
    const Case cases[] = {
        {"halt while playing",
         [](SdlMixer& m) {
             m.play_music(kLong, 1);
             m.halt_music();
         },
         1},
        {"halt while idle", [](SdlMixer& m) { m.halt_music(); }, 0},
        {"replacing play",
         [](SdlMixer& m) {
             m.play_music(kLong, 1);
             m.play_music(kLong, 2);
         },
         0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SDL_FlushEvent(kMusicEnd);
        each.step(mixer);
        EXPECT_EQ(waiting_music_ends(), each.posted);
        mixer.halt_music();
    }
}

TEST_F(SdlMixerTest, VolumeFractionsMapOntoTheMixerScaleAndEachEffectKeepsItsOwn) {
    const std::pair<double, int> music[] = {{0.0, 0}, {0.5, 64}, {1.0, MIX_MAX_VOLUME}};
    for (const auto& [fraction, steps] : music) {
        mixer.set_music_volume(fraction);
        EXPECT_EQ(Mix_VolumeMusic(-1), steps);
    }
    mixer.play_effect(kLong, 0.2);
    mixer.play_effect(kLong, 1.0);
    EXPECT_EQ(Mix_Volume(0, -1), 26);  // 0.2 of the mixer's 128 steps
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlMixerTest, AFileThatCannotBeLoadedStopsWithAnErrorNamingIt) {
    const std::string missing = "sounds/missing.wav";
    const std::pair<const char*, void (*)(SdlMixer&, const std::string&)> cases[] = {
        {"music", [](SdlMixer& m, const std::string& file) { m.play_music(file, 1); }},
        {"effect", [](SdlMixer& m, const std::string& file) { m.play_effect(file, 1.0); }},
    };
    for (const auto& [kind, play] : cases) {
        SCOPED_TRACE(kind);
        try {
            play(mixer, missing);
            ADD_FAILURE() << "no error";
        } catch (const SdlError& error) {
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
        }
    }
}

TEST_F(SdlMixerTest, TheFileCheckPassesASoundAndRefusesOneMissingCutShortOrForeignNamingIt) {
    mixer.check_sound_file(kLong);
    const std::string cut_short = "sounds/cut_short.wav";
    write_tone_wav(cut_short, 1000);
    std::filesystem::resize_file(cut_short, std::filesystem::file_size(cut_short) / 2);
    const std::string foreign = "sounds/foreign.wav";
    std::ofstream(foreign) << "not a sound at all\n";
    for (const std::string& file : {std::string("sounds/missing.wav"), cut_short, foreign}) {
        SCOPED_TRACE(file);
        try {
            mixer.check_sound_file(file);
            ADD_FAILURE() << "no error";
        } catch (const SdlError& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace kelvara
