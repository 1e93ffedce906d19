/*
 * Drives a SoundManager and checks what it asks of its mixer, what it prints and how its playlist
 * moves. The first tests run over a recording mixer: a test ends the music by hand, the
 * end-of-music event lands in SDL's queue, and event_pass delivers it to the manager, which then
 * picks the next track. FakePlatform collects the printed lines, so tests clear or take them
 * before the step they judge. The typed tests at the end repeat the channel rules on both the
 * recording mixer and SDL_mixer, through two wrappers with the same methods. SDL has to be up
 * before a manager is built and stay up until it is gone, which the order of the fixture members
 * ensures.
 */
#include "sound.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/mixer.hpp"
#include "platform/mixer_handles.hpp"
#include "support/fake_mixer.hpp"
#include "support/fake_platform.hpp"
#include "support/fixture_files.hpp"
#include "support/sdl_events.hpp"
#include "support/sdl_session.hpp"

namespace kelvara {
namespace {

using testing::FakeMixer;
using testing::FakePlatform;
using testing::push_audio_device_removed;
using testing::push_key_down;
using testing::ScopedWorkDir;
using testing::SdlSession;
using testing::write_tone_wav;

using MusicPlay = FakeMixer::MusicPlay;
using Lines = std::vector<std::string>;

// Takes its argument by value, so the caller's vector keeps its order and a queue can still be
// compared by position afterwards.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Unsorted on purpose: this is the order a shuffled queue has to differ from.
std::vector<std::string> track_names_in_table_order() {
    std::vector<std::string> names;
    for (const SoundManager::Row& track : SoundManager::music_tracks) {
        names.emplace_back(track.name);
    }
    return names;
}

// The sorted form compares membership without order; a missing or doubled name still shows,
// because the vectors then differ in length or content.
std::vector<std::string> all_track_names() {
    return sorted(track_names_in_table_order());
}

// An unknown name marks the test as failed but does not stop it: the caller goes on with an empty
// string.
std::string file_of(const std::string& name) {
    for (const SoundManager::Row& track : SoundManager::music_tracks) {
        if (track.name == name) {
            return std::string(track.file);
        }
    }
    ADD_FAILURE() << "no track named " << name;
    return {};
}

std::string effect_file(std::string_view name) {
    for (const SoundManager::Row& effect : SoundManager::sound_effects) {
        if (effect.name == name) {
            return std::string(effect.file);
        }
    }
    ADD_FAILURE() << "no effect named " << name;
    return {};
}

// One event pass as the App runs it: what waits now goes to the manager, and what the pass
// itself posts waits for the next one.
void event_pass(SoundManager& sound) {
    // Polling and handling are two separate loops. When handling an M key halts the music, the end
    // event is posted after polling has finished, so it stays in SDL's queue. With a single loop
    // the manager would receive it in the same pass, and the tests that tell one pass from the
    // next would lose their meaning.
    std::vector<SDL_Event> waiting;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        waiting.push_back(event);
    }
    for (const SDL_Event& each : waiting) {
        sound.handle_event(each);
    }
}

// The manager over a recording mixer: nothing plays in real time, music ends when the test
// says so, and the end-of-music event travels through SDL's queue as in the game.
class SoundTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse, so the event queue exists for the
    // whole life of the manager.
    SdlSession sdl{SDL_INIT_EVENTS};
    FakePlatform platform;
    std::unique_ptr<FakeMixer> owned_mixer = std::make_unique<FakeMixer>();
    // Bound before the pointer is moved into the manager below. After that owned_mixer is null,
    // and this reference is how a test reaches the mixer the manager uses; it has to stay declared
    // between the two.
    FakeMixer& mixer = *owned_mixer;
    SoundManager sound{platform, std::move(owned_mixer)};

    // The playing track ends and the next event pass hears of it.
    void track_ends() {
        mixer.finish_music();
        event_pass(sound);
    }

    // Plays the queue down to its last name, one notification per track.
    void play_queue_empty() {
        // With n names queued, start_music takes the first and n - 1 track ends take the others.
        // The loop stops as soon as the queue is empty, so the last track is still playing on
        // return and no refill has happened yet.
        sound.start_music();
        while (!sound.music_queue().empty()) {
            track_ends();
        }
        // Drops what start_music printed, so that callers see just the lines of their own steps.
        platform.lines.clear();
    }

    // Joins the queue and the playing track into one sorted list, which equals all_track_names()
    // right after a full refill. With no current track the word "None" goes in and makes such a
    // comparison fail.
    std::vector<std::string> queue_and_current() {
        std::vector<std::string> names = sound.music_queue();
        names.push_back(sound.current_track().value_or("None"));
        return sorted(names);
    }

    // The play expected for a playlist track: its file, heard once, at the volume the manager has
    // at the moment of this call. A test that changes the volume has to build its expectation with
    // that in mind.
    MusicPlay track_play(const std::string& name) const {
        return {file_of(name), 1, sound.volume()};
    }
};

TEST_F(SoundTest, ANewManagerHoldsEveryTrackOnceShuffledWithBothSwitchesOnAndNothingPlaying) {
    EXPECT_EQ(sorted(sound.music_queue()), all_track_names());
    // The sorted comparison above ignores order, so this line is the one that shows the shuffle.
    EXPECT_NE(sound.music_queue(), track_names_in_table_order());
    EXPECT_TRUE(sound.music_active());
    EXPECT_TRUE(sound.sfx_active());
    EXPECT_DOUBLE_EQ(sound.volume(), 0.2);
    EXPECT_FALSE(sound.current_track().has_value());
    EXPECT_TRUE(mixer.music_plays.empty());
    // The manager has to tell its mixer which event to post at the end of music, and it has to be
    // the type its own handle_event listens for.
    EXPECT_EQ(mixer.music_end_event, SoundManager::MUSIC_END_EVENT);
}

TEST_F(SoundTest, EverySoundFileOfBothTablesIsCheckedOnceWhenTheManagerStarts) {
    // The set drops files named by several rows and keeps the rest in order, so it can be compared
    // with the sorted list of checks. A file checked twice would make that list longer than the
    // set and fail the test.
    std::set<std::string> files;
    for (const SoundManager::Row& row : SoundManager::music_tracks) {
        files.emplace(row.file);
    }
    for (const SoundManager::Row& row : SoundManager::sound_effects) {
        files.emplace(row.file);
    }
    EXPECT_EQ(sorted(mixer.checked_files), std::vector(files.begin(), files.end()))
        << "the menu music is also the playlist's last track, and is read once";
}

TEST_F(SoundTest, StartMusicPlaysTheFirstQueuedTrackOnceAtTheVolume) {
    // Copied before the start, because start_music removes the front name from the queue.
    const std::vector<std::string> queue = sound.music_queue();
    sound.start_music();
    EXPECT_EQ(mixer.playing(), track_play(queue.front()));
    EXPECT_EQ(sound.current_track(), queue.front());
    EXPECT_EQ(sound.music_queue(), std::vector(queue.begin() + 1, queue.end()));
    EXPECT_EQ(platform.take_lines(), Lines{"Starting music playback."});
}

TEST_F(SoundTest, StartMusicDoesNothingWhileMusicPlaysOrWithTheSwitchOff) {
    struct Case {
        const char* name;
        void (*before)(SoundManager&);
        std::size_t plays_before;
    };
    // Both cases share one manager and their order matters: the first leaves the menu music
    // playing, and the stop_music of the second ends it as well as turning the switch off.
    const Case cases[] = {
        {"menu music playing", [](SoundManager& s) { s.play_menu_music(); }, 1},
        {"switch off", [](SoundManager& s) { s.stop_music(); }, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Cleared before the setup step, so the count further down includes the setup's own play:
        // one for the menu music, none for the stop. A larger number would mean that start_music
        // played something.
        mixer.music_plays.clear();
        each.before(sound);
        const std::vector<std::string> queue = sound.music_queue();
        platform.lines.clear();
        sound.start_music();
        EXPECT_EQ(mixer.music_plays.size(), each.plays_before);
        EXPECT_EQ(sound.music_queue(), queue);
        EXPECT_TRUE(platform.lines.empty());
    }
}

TEST_F(SoundTest, EachNotificationPlaysTheNextQueuedTrackInShuffledOrder) {
    const std::vector<std::string> queue = sound.music_queue();
    play_queue_empty();
    // One play per name of the original queue, in that order. Comparing the whole list also shows
    // that no track was repeated and that no refill crept in.
    std::vector<MusicPlay> expected;
    for (const std::string& name : queue) {
        expected.push_back(track_play(name));
    }
    EXPECT_EQ(mixer.music_plays, expected);
    EXPECT_EQ(sound.current_track(), queue.back());
}

TEST_F(SoundTest, ARefillByANotificationHoldsAllEightForTheTrackIsClearedFirst) {
    play_queue_empty();
    // The queue is empty and the last track has just ended. The notification clears the current
    // track, refills with every name and takes the first, so queue and current track together hold
    // the full table again.
    track_ends();
    EXPECT_EQ(queue_and_current(), all_track_names());
    EXPECT_EQ(mixer.playing(), track_play(*sound.current_track()));
}

TEST_F(SoundTest, ARefillByStartMusicLeavesOutTheTrackThatJustEnded) {
    play_queue_empty();
    // finish_music ends the stream, but no pass has delivered its event yet, so the manager still
    // names this track as current. That is why the refill inside start_music can leave it out:
    // with eight rows, one of the seven others plays and six stay queued.
    const std::string ended = *sound.current_track();
    // The track ends after the event pass: start_music finds the stream idle first.
    mixer.finish_music();
    sound.start_music();
    std::vector<std::string> expected = all_track_names();
    std::erase(expected, ended);
    EXPECT_EQ(queue_and_current(), expected);
    EXPECT_EQ(platform.take_lines(), Lines{"Starting music playback."});
    // The late notification then starts one more, which replaces it.
    const std::size_t queued = sound.music_queue().size();
    event_pass(sound);
    EXPECT_EQ(sound.music_queue().size(), queued - 1);
    EXPECT_EQ(mixer.playing(), track_play(*sound.current_track()));
}

TEST_F(SoundTest, TheMenuMusicStartsOnlyOnAnIdleStreamAndIsHeardTwice) {
    const std::vector<std::string> queue = sound.music_queue();
    sound.play_menu_music();
    // The 2 is the number of times the file is heard, where a playlist track has 1; 0.2 is the
    // volume a new manager starts with.
    EXPECT_EQ(mixer.playing(), (MusicPlay{std::string(SoundManager::menu_music), 2, 0.2}));
    EXPECT_EQ(platform.take_lines(), Lines{"Playing menu music"});
    // The second call finds the stream busy, so the play count stays at one and nothing is
    // printed. The menu music also leaves the queue and the current track untouched, since it is
    // not part of the playlist's progress.
    sound.play_menu_music();
    EXPECT_EQ(mixer.music_plays.size(), 1U);
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_EQ(sound.music_queue(), queue);
    EXPECT_FALSE(sound.current_track().has_value());
    EXPECT_TRUE(sound.music_active());
}

TEST_F(SoundTest, MenuMusicLeavesAPlayingTrackAlone) {
    sound.start_music();
    const std::string playing = *sound.current_track();
    platform.lines.clear();
    sound.play_menu_music();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_EQ(mixer.music_plays.size(), 1U);
    EXPECT_EQ(sound.current_track(), playing);
}

TEST_F(SoundTest, AtTheEndOfTheMenuMusicTheSwitchOnStartsThePlaylist) {
    const std::string first = sound.music_queue().front();
    sound.play_menu_music();
    // The menu music ends with the same event as a track. With the switch on the manager answers
    // it from the queue, whose front is still the name read before the menu music began.
    track_ends();
    EXPECT_EQ(mixer.playing(), track_play(first));
    EXPECT_EQ(sound.current_track(), first);
}

TEST_F(SoundTest, AtTheEndOfTheMenuMusicTheSwitchOffLetsItStartAgain) {
    // The switch does not hold back play_menu_music; it decides what the end notification does.
    // Here that notification starts nothing, the stream stays idle, and the menu music can begin
    // again. The two lines expected below also show that stop_music printed nothing.
    sound.stop_music();
    sound.play_menu_music();
    track_ends();
    EXPECT_FALSE(mixer.music_playing());
    sound.play_menu_music();
    EXPECT_EQ(mixer.music_plays.size(), 2U);
    EXPECT_EQ(mixer.playing()->file, SoundManager::menu_music);
    EXPECT_EQ(platform.take_lines(), (Lines{"Playing menu music", "Playing menu music"}));
    EXPECT_FALSE(sound.current_track().has_value());
}

// One row of the M key test: lines holds what the first pass prints, plays_after_next_pass the
// state after the second, and names_taken how far the queue has shrunk since before start_music.
struct MPresses {
    int presses;
    Lines lines;
    bool plays_after_next_pass;
    std::size_t names_taken;
    // GoogleTest finds this through the argument's type and uses it to describe the parameter in
    // its output.
    friend void PrintTo(const MPresses& each, std::ostream* out) {
        *out << each.presses << " M presses";
    }
};

class TheMusicSwitchIsJudgedAtTheNextPass : public SoundTest,
                                            public ::testing::WithParamInterface<MPresses> {};

TEST_P(TheMusicSwitchIsJudgedAtTheNextPass, AfterMPressesInOnePass) {
    const MPresses& each = GetParam();
    // Read before start_music, so the starting track counts as a name taken. With two presses the
    // count is three: one for the start, one for the track begun by the second press, one for the
    // halt's notification in the next pass.
    const std::size_t queued = sound.music_queue().size();
    sound.start_music();
    platform.lines.clear();
    for (int press = 0; press < each.presses; ++press) {
        push_key_down(SDLK_m);
    }
    event_pass(sound);
    EXPECT_EQ(platform.take_lines(), each.lines);
    // The first pass handled the key presses; the halt they caused posted its event too late for
    // it. This second pass delivers that event, and what it does depends on the switch as it
    // stands now.
    event_pass(sound);
    EXPECT_EQ(mixer.music_playing(), each.plays_after_next_pass);
    EXPECT_EQ(sound.current_track().has_value(), each.plays_after_next_pass);
    EXPECT_EQ(sound.music_active(), each.plays_after_next_pass);
    EXPECT_EQ(queued - sound.music_queue().size(), each.names_taken);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, TheMusicSwitchIsJudgedAtTheNextPass,
    ::testing::Values(
        // The halt's notification finds the switch off and is ignored.
        MPresses{1, {"Music turned off."}, false, 1},
        // The second press turns it on and starts a track; the halt's notification then
        // starts one more.
        MPresses{
            2, {"Music turned off.", "Starting music playback.", "Music turned on."}, true, 3}));

TEST_F(SoundTest, AForcedTrackIsHeardForOnePassThenTheQueueTakesOver) {
    sound.play_menu_music();
    const std::vector<std::string> queue = sound.music_queue();
    platform.lines.clear();
    sound.force_play_music();
    ASSERT_TRUE(sound.current_track().has_value());
    EXPECT_EQ(mixer.playing(), track_play(*sound.current_track()));
    EXPECT_EQ(platform.take_lines(), Lines{"Forced play: " + *sound.current_track()});
    EXPECT_EQ(sound.music_queue(), queue);
    // force_play_music halted the menu music before playing its own track, and the halt left a
    // notification in the queue. This pass delivers it, and the manager replaces the forced track
    // with the front of the queue.
    event_pass(sound);
    EXPECT_EQ(sound.current_track(), queue.front());
    EXPECT_EQ(mixer.playing(), track_play(queue.front()));
    EXPECT_EQ(sound.music_queue(), std::vector(queue.begin() + 1, queue.end()));
}

TEST_F(SoundTest, ForcedTracksAreDrawnFromAllEightRows) {
    std::set<std::string> forced;
    // With even draws from eight rows, the chance that some row is missed in 200 draws is about 8
    // * (7/8)^200, near 2 in 100 billion. No event pass runs in the loop, so the queue cannot take
    // over and each current track is a forced one.
    for (int force = 0; force < 200; ++force) {
        sound.force_play_music();
        forced.insert(*sound.current_track());
    }
    const std::vector<std::string> names = all_track_names();
    EXPECT_EQ(forced, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(SoundTest, ForcedPlayWithTheSwitchOffHaltsAndStaysSilent) {
    sound.play_menu_music();
    sound.stop_music();
    platform.lines.clear();
    sound.force_play_music();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_FALSE(mixer.music_playing());
    // The one recorded play is the menu music from the setup; the forced call added none.
    EXPECT_EQ(mixer.music_plays.size(), 1U);
    EXPECT_FALSE(sound.current_track().has_value());
}

TEST_F(SoundTest, TheStatusTextsFollowTheSwitches) {
    EXPECT_EQ(sound.sfx_status(), "On");
    EXPECT_EQ(sound.music_status(), "On");
    sound.toggle_sfx();
    sound.stop_music();
    EXPECT_EQ(sound.sfx_status(), "Off");
    EXPECT_EQ(sound.music_status(), "Off");
}

TEST_F(SoundTest, VolumeIsLimitedToZeroToOneAndThePlayingMusicFollows) {
    // Pairs of the volume asked for and the volume kept: one above the range, one below it, one
    // inside.
    const double cases[][2] = {{1.5, 1.0}, {-0.2, 0.0}, {0.5, 0.5}};
    sound.start_music();
    for (const auto& [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        sound.set_volume(asked);
        EXPECT_DOUBLE_EQ(sound.volume(), kept);
        EXPECT_DOUBLE_EQ(mixer.music_volume, kept);
    }
    // Still the single play of start_music, so a new volume reaches the running music without
    // starting it again.
    EXPECT_EQ(mixer.music_plays.size(), 1U);
}

TEST_F(SoundTest, LosingTheOutputDeviceIsSaidOnceOnStandardErrorAndThePlaylistGoesOn) {
    const std::vector<std::string> queue = sound.music_queue();
    sound.start_music();
    platform.lines.clear();
    // A device SDL only listed, and a microphone, are none of the game's.
    push_audio_device_removed(0);
    push_audio_device_removed(3, true);
    event_pass(sound);
    EXPECT_TRUE(platform.error_lines.empty());
    EXPECT_FALSE(sound.device_lost());
    // Two removals in one pass and a third in a later one have to give a single error line, so the
    // manager must remember the loss between passes and not just within one.
    push_audio_device_removed(2);
    push_audio_device_removed(2);
    event_pass(sound);
    push_audio_device_removed(2);
    event_pass(sound);
    ASSERT_EQ(platform.error_lines.size(), 1U);
    EXPECT_EQ(platform.error_lines[0],
              "kelvara: Lost the audio device (driver dummy); playing on without sound");
    EXPECT_TRUE(sound.device_lost());
    EXPECT_TRUE(platform.lines.empty());
    // The mixer still keeps time, so the playlist and the music switch work on unheard.
    track_ends();
    // start_music took queue[0], so the first track end after the loss moves on to queue[1].
    EXPECT_EQ(sound.current_track(), queue[1]);
    push_key_down(SDLK_m);
    event_pass(sound);
    EXPECT_EQ(platform.take_lines(), Lines{"Music turned off."});
}

// How a test sees the effect channels: on the recording mixer, and on SDL_mixer itself.
class FakeChannels {
  public:
    // Good for one call: the pointer is moved out and owned_ is null afterwards, while mixer_ goes
    // on referring to the same mixer inside the manager.
    std::unique_ptr<Mixer> take_mixer() { return std::move(owned_); }
    int busy() const { return mixer_.busy_channels(); }
    // A free channel holds an empty optional, which is tested before the file is read.
    bool plays(int channel, const std::string& file) const {
        const std::optional<FakeMixer::EffectPlay>& play = mixer_.channels.at(channel);
        return play && play->file == file;
    }
    // Needs an effect on the channel, since the optional is read without a test; check plays()
    // first.
    double volume(int channel) const { return mixer_.channels.at(channel)->volume; }
    // The effect plays out.
    void free(int channel) { mixer_.finish_effect(channel); }
    bool music_playing() const { return mixer_.music_playing(); }

  private:
    std::unique_ptr<FakeMixer> owned_ = std::make_unique<FakeMixer>();
    FakeMixer& mixer_ = *owned_;
};

// On SDL's dummy audio driver, which plays in real time, in a folder of sound files written for
// these tests: the menu music and the effects outlast any of them, so a channel frees only when
// the test frees it, and each effect has a length of its own.
class SdlChannels {
  public:
    SdlChannels() {
        for (const SoundManager::Row& track : SoundManager::music_tracks) {
            write_tone_wav(std::string(track.file), 100);
        }
        // Has to come after the track loop. The menu file is also one of the tracks, so the loop
        // has already written it with 100 ms, and this call replaces it with the long version.
        write_tone_wav(std::string(SoundManager::menu_music), kLongMilliseconds);
        int extra = 0;
        for (const SoundManager::Row& effect : SoundManager::sound_effects) {
            // The increment comes first, so the lengths run 5100, 5200, 5300 ms and so on. No two
            // rows share a length, which plays() relies on.
            write_tone_wav(std::string(effect.file), kLongMilliseconds + 100 * ++extra);
        }
    }

    std::unique_ptr<Mixer> take_mixer() { return std::make_unique<SdlMixer>(); }
    int busy() const { return Mix_Playing(-1); }
    // A channel knows its samples, not their file: the length tells the effects apart.
    bool plays(int channel, const std::string& file) {
        // SDL_mixer can still return the last chunk of a channel that has stopped, so Mix_Playing
        // is asked as well. A channel that has not been used yet gives null, which is ruled out
        // before the length is read.
        const Mix_Chunk* playing = Mix_GetChunk(channel);
        return Mix_Playing(channel) != 0 && playing != nullptr &&
               playing->alen == decoded_length(file);
    }
    // A volume of -1 asks without changing anything. A manager volume of 0.2 is kept as 26 of 128
    // steps and reads back as 0.203125, so callers have to allow for one step.
    double volume(int channel) const {
        return static_cast<double>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
    }
    void free(int channel) { Mix_HaltChannel(channel); }
    bool music_playing() const { return Mix_PlayingMusic() != 0; }

  private:
    // Decoded once: decoding converts the whole file to the device's format.
    Uint32 decoded_length(const std::string& file) {
        if (!decoded_lengths_.contains(file)) {
            const ChunkPtr chunk{Mix_LoadWAV(file.c_str())};
            decoded_lengths_[file] = chunk ? chunk->alen : 0;
        }
        return decoded_lengths_[file];
    }

    static constexpr int kLongMilliseconds = 5000;
    // Built before the constructor body runs, so the relative file names written there land in the
    // temporary folder.
    ScopedWorkDir dir_;
    std::map<std::string, Uint32> decoded_lengths_;
};

// The manager only hands effects to its mixer: which channel takes one, and whether one is
// dropped, is the mixer's doing, so these run on the real one too.
template <class Channels>
class EffectChannels : public ::testing::Test {
  protected:
    // The order of these members matters: SDL comes first, channels then writes the sound files
    // where it needs them, and the manager comes last because it checks the files and takes the
    // mixer while it is being built.
    SdlSession sdl{SDL_INIT_AUDIO | SDL_INIT_EVENTS};
    FakePlatform platform;
    Channels channels;
    SoundManager sound{platform, channels.take_mixer()};
};

using BothMixers = ::testing::Types<FakeChannels, SdlChannels>;
class MixerNames {
  public:
    // GoogleTest calls this for each type, so the suites are listed by mixer name and not by a
    // bare index.
    template <class Channels>
    static std::string GetName(int) {
        return std::is_same_v<Channels, FakeChannels> ? "Fake" : "SdlMixer";
    }
};
TYPED_TEST_SUITE(EffectChannels, BothMixers, MixerNames);

TYPED_TEST(EffectChannels, EffectsPlayTheirFileOnTheLowestFreeChannelAtTheVolumeTheyStartedWith) {
    // The fixture is a template, so its members have to be reached through this-> in every typed
    // test.
    this->sound.play_sfx(sfx::pickup_snow);
    this->sound.set_volume(1.0);
    this->sound.play_sfx(sfx::powerup_active);
    EXPECT_TRUE(this->channels.plays(0, effect_file(sfx::pickup_snow)));
    EXPECT_TRUE(this->channels.plays(1, effect_file(sfx::powerup_active)));
    // The mixer keeps a volume in whole steps of 1/128.
    EXPECT_NEAR(this->channels.volume(0), 0.2, 1.0 / MIX_MAX_VOLUME);
    EXPECT_DOUBLE_EQ(this->channels.volume(1), 1.0);
    EXPECT_EQ(this->channels.busy(), 2);
}

TYPED_TEST(EffectChannels, WithEveryChannelBusyAnEffectIsDroppedUntilOneFrees) {
    this->sound.play_menu_music();
    // One start per channel fills them all; the effects outlast the loop on either mixer.
    for (int frame = 0; frame < SdlMixer::kEffectChannels; ++frame) {
        this->sound.play_sfx(sfx::powerup_active);
    }
    const std::string snow = effect_file(sfx::pickup_snow);
    this->sound.play_sfx(sfx::pickup_snow);
    EXPECT_EQ(this->channels.busy(), SdlMixer::kEffectChannels);
    // The busy count alone could not tell a dropped effect from one that pushed another off its
    // channel, so each channel is checked for the wrong file.
    for (int channel = 0; channel < SdlMixer::kEffectChannels; ++channel) {
        EXPECT_FALSE(this->channels.plays(channel, snow)) << "channel " << channel;
    }
    // Channel 3 is now the one free channel, so the next effect has to land there.
    this->channels.free(3);
    this->sound.play_sfx(sfx::pickup_snow);
    EXPECT_TRUE(this->channels.plays(3, snow));
    this->sound.stop_sfx();
    EXPECT_EQ(this->channels.busy(), 0);
    EXPECT_TRUE(this->channels.music_playing());
}

TYPED_TEST(EffectChannels, EffectsWithoutARowOrWithTheSwitchOffDoNothing) {
    this->sound.play_sfx("win");
    this->sound.play_sfx("no such effect");
    this->sound.toggle_sfx();
    this->sound.play_sfx(sfx::pickup_snow);
    // Covers three calls at once: two names without a row, and a known effect with the switch off.
    EXPECT_EQ(this->channels.busy(), 0);
    this->sound.toggle_sfx();
    this->sound.play_sfx(sfx::pickup_snow);
    EXPECT_EQ(this->channels.busy(), 1);
    EXPECT_EQ(this->platform.take_lines(), (Lines{"SFX Off", "SFX On"}));
}

}  // namespace
}  // namespace kelvara
