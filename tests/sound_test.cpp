/*
 * Runs the SoundManager on SDL_mixer itself, and then inside the App, with short generated tones
 * in place of the game's sounds. AssetDir has to create the files and the working directory before
 * a manager or App is built, since both open files by relative path. Notifications reach a test in
 * two ways: the mixer posts them when music ends or is halted, or push_music_end makes one by hand
 * to move the playlist on without waiting. Tests then either deliver them with event_pass or take
 * them off the queue unseen to count them. The queue and the mixer are global state, so a leftover
 * event from one step can change the next.
 */
#include "sound.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app.hpp"
#include "platform/sdl_error.hpp"
#include "support/fake_platform.hpp"
#include "support/fixture_files.hpp"
#include "support/sdl_events.hpp"

namespace kelvara {
namespace {

using testing::FakePlatform;
using testing::push_key_down;
using testing::ScopedWorkDir;
using testing::write_tone_wav;

// Long enough that a track still plays a few steps of a test later, even under sanitizers.
constexpr int kTrackMs = 250;
// Has to outlast a run of play_sfx calls, so that the first effect still holds its channel when
// the last one is asked for.
constexpr int kEffectMs = 500;
// Longer than any fixture track, so a quiet spell this long means the stream has stopped.
constexpr Uint32 kQuietMs = 400;
// The limit for a notification that is expected to come. The longest wait is for the menu music,
// two plays of 250 ms, so 3000 ms leaves ample room on a slow machine.
constexpr Uint32 kDeadlineMs = 3000;

// A temporary working directory with short fixture tones for every sound file the manager
// opens, beside the game's real pictures and font that the App needs to start.
class AssetDir : public ScopedWorkDir {
  public:
    // The base class is built first, so the temporary directory is already in place when the
    // relative file names are written.
    AssetDir() {
        // Raised by 55 before each use, so the first tone is at 385 Hz and each later one is
        // higher than the one before.
        double frequency = 330.0;
        for (const SoundManager::Row& track : SoundManager::music_tracks) {
            write_tone_wav(std::string(track.file), kTrackMs, frequency += 55.0);
        }
        for (const SoundManager::Row& effect : SoundManager::sound_effects) {
            write_tone_wav(std::string(effect.file), kEffectMs, frequency += 55.0);
        }
        copy_real_assets("images");
        copy_real_assets("font");
    }
};

class SdlSession {
  public:
    // If SDL_Init fails, the exception leaves the constructor and the destructor does not run, so
    // SDL_Quit is called just for a session that started.
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
            throw_sdl_error("SDL_Init");
        }
    }
    ~SdlSession() { SDL_Quit(); }
};

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> all_track_names() {
    std::vector<std::string> names;
    for (const SoundManager::Row& track : SoundManager::music_tracks) {
        names.emplace_back(track.name);
    }
    return sorted(names);
}

// An unknown name gives an empty string and does not fail the test by itself.
std::string file_of(const std::string& name) {
    for (const SoundManager::Row& track : SoundManager::music_tracks) {
        if (track.name == name) {
            return std::string(track.file);
        }
    }
    return {};
}

// One event pass as the App runs it: what waits now goes to the manager, and what the pass
// itself posts waits for the next one.
void event_pass(SoundManager& sound) {
    // Gathered in full before the first one is handled; the manager can post new events while
    // handling, and those must not join the same pass.
    std::vector<SDL_Event> waiting;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        waiting.push_back(event);
    }
    for (const SDL_Event& each : waiting) {
        sound.handle_event(each);
    }
}

// Stands in for the mixer's own notification while a track may still be playing; the manager then
// simply replaces that track. SDL copies the event into its queue, so the local one may go out of
// scope.
void push_music_end() {
    SDL_Event event{};
    event.type = SoundManager::MUSIC_END_EVENT;
    SDL_PushEvent(&event);
}

// Takes a point in SDL's tick count, not a length of time. Events of other kinds that arrive while
// waiting are removed from the queue and lost.
bool wait_for_music_end(Uint32 deadline) {
    SDL_Event event;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
        // The clock can pass the deadline between the loop's test and this subtraction. With a
        // deadline of 1000 and a clock at 1001 the result is -1, which SDL_WaitEventTimeout would
        // take as waiting without end; the max below turns it into 1 ms.
        const int left = static_cast<int>(deadline - SDL_GetTicks());
        if (SDL_WaitEventTimeout(&event, std::max(left, 1)) != 0 &&
            event.type == SoundManager::MUSIC_END_EVENT) {
            return true;
        }
    }
    return false;
}

// Takes the mixer's next end-of-music notification off the queue without handing it on;
// false when none came within the timeout.
bool take_music_end(Uint32 timeout_ms) {
    const bool taken = wait_for_music_end(SDL_GetTicks() + timeout_ms);
    // Waiting leaves SDL's end-of-poll marker in the queue; the next pass would stop at it
    // and leave the events behind it for the pass after.
    SDL_FlushEvent(SDL_POLLSENTINEL);
    return taken;
}

// Counts notifications until the stream has been quiet for a while. Nothing is handed to the
// manager, so no new track starts meanwhile.
int count_music_ends() {
    int count = 0;
    // Each notification starts a new quiet period of kQuietMs, and the first period without one
    // ends the count. The limit of 10 ends the loop even if notifications keep coming.
    while (count < 10 && take_music_end(kQuietMs)) {
        ++count;
    }
    return count;
}

class SoundTest : public ::testing::Test {
  protected:
    // Built from top to bottom and destroyed in reverse: the manager finds its files and a running
    // SDL when it starts, and is gone before SDL_Quit and the removal of the directory.
    AssetDir dir;
    SdlSession sdl;
    FakePlatform platform;
    SoundManager sound{platform};

    // Copies before clearing, so each call returns what was printed since the last one.
    std::vector<std::string> lines_after_clearing() {
        std::vector<std::string> lines = platform.lines;
        platform.lines.clear();
        return lines;
    }

    // Plays the queue down to its last name through notifications made by hand.
    void play_queue_empty() {
        sound.start_music();
        // Each round takes one name while the previous track is still sounding. The loop ends with
        // the last name playing and the queue empty, one step short of a refill.
        while (!sound.music_queue().empty()) {
            push_music_end();
            event_pass(sound);
        }
        platform.lines.clear();
    }

    std::vector<std::string> queue_and_current() {
        std::vector<std::string> names = sound.music_queue();
        // "None" keeps a missing track visible: the list then cannot equal a list of real names.
        names.push_back(sound.current_track().value_or("None"));
        return sorted(names);
    }
};

TEST_F(SoundTest, ANewManagerHoldsEveryTrackOnceWithBothSwitchesOnAndNothingPlaying) {
    EXPECT_EQ(sorted(sound.music_queue()), all_track_names());
    EXPECT_TRUE(sound.music_active());
    EXPECT_TRUE(sound.sfx_active());
    EXPECT_DOUBLE_EQ(sound.volume(), 0.2);
    EXPECT_FALSE(sound.current_track().has_value());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // An argument of -1 asks for the number of channels without changing it.
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

TEST_F(SoundTest, StartMusicRefillsWithoutTheTrackThatJustEnded) {
    play_queue_empty();
    const std::string ended = *sound.current_track();
    // The track has really ended, but its notification is taken away unseen, so the manager still
    // holds the name as its current track. The refill in start_music leaves that name out, which
    // is the difference from the next test.
    ASSERT_TRUE(take_music_end(kDeadlineMs));
    sound.start_music();
    std::vector<std::string> expected = all_track_names();
    std::erase(expected, ended);
    EXPECT_EQ(queue_and_current(), expected);
    EXPECT_EQ(lines_after_clearing(), std::vector<std::string>{"Starting music playback."});
}

TEST_F(SoundTest, TheNotificationClearsTheTrackFirstSoARefillHoldsAllEight) {
    play_queue_empty();
    ASSERT_TRUE(take_music_end(kDeadlineMs));
    // The real notification was used up by the wait, so the stream is idle and exactly one event,
    // this one, reaches the manager. It clears the current track before the refill, so the ended
    // track is back among the names.
    push_music_end();
    event_pass(sound);
    EXPECT_EQ(queue_and_current(), all_track_names());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// play brings the stream into a state, then acts on it, and notifications is the number of end
// events that both steps together should cause.
struct NotificationCase {
    const char* name;
    void (*play)(SoundManager&);
    void (*then)(SoundManager&);
    int notifications;
};

// Leaves the stream idle, for the case where the halt finds nothing to stop.
void nothing(SoundManager&) {}
void menu_music(SoundManager& sound) {
    sound.play_menu_music();
}
void stop(SoundManager& sound) {
    sound.stop_music();
}
void force(SoundManager& sound) {
    sound.force_play_music();
}
void next_by_notification(SoundManager& sound) {
    push_music_end();
    event_pass(sound);
}

TEST_F(SoundTest, TheMixerNotifiesOnAHaltOfPlayingMusicOnlyAndAtATracksEnd) {
    // A replacing play is followed only by the new track's own end; a forced play after a
    // halt likewise adds one for the halt and one for its end.
    const NotificationCase cases[] = {
        {"halt while playing", menu_music, stop, 1},
        {"halt while idle", nothing, stop, 0},
        {"replacing play", menu_music, next_by_notification, 1},
        {"force while playing", menu_music, force, 2},
    };
    for (const NotificationCase& each : cases) {
        SCOPED_TRACE(each.name);
        // The stop cases leave the switch off, and with it off neither a forced play nor a
        // notification would start a track. The count at the end of each round also waits for the
        // stream to fall silent, so the next case begins idle.
        sound.set_music_active(true);
        each.play(sound);
        each.then(sound);
        EXPECT_EQ(count_music_ends(), each.notifications);
    }
}

TEST_F(SoundTest, TheMenuMusicIsHeardTwiceAndStartsAgainWhileTheSwitchIsOff) {
    // With the switch off, the notification delivered further down starts no playlist track, so
    // the stream is free for the menu music again.
    sound.stop_music();
    const Uint32 start = SDL_GetTicks();
    sound.play_menu_music();
    ASSERT_TRUE(take_music_end(kDeadlineMs));
    // Two plays cannot end sooner than one and a half lengths, one play would.
    EXPECT_GE(SDL_GetTicks() - start, kTrackMs * 3U / 2U);
    push_music_end();
    event_pass(sound);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound.play_menu_music();
    sound.play_menu_music();
    // Three calls but two lines: the last call finds the menu music already playing and does
    // nothing.
    const std::vector<std::string> expected{"Playing menu music", "Playing menu music"};
    EXPECT_EQ(lines_after_clearing(), expected);
    EXPECT_FALSE(sound.current_track().has_value());
}

TEST_F(SoundTest, MenuMusicLeavesAPlayingTrackAlone) {
    sound.start_music();
    const std::string playing = *sound.current_track();
    platform.lines.clear();
    sound.play_menu_music();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_EQ(sound.current_track(), playing);
}

TEST_F(SoundTest, TheSwitchIsJudgedAtTheNextPass) {
    struct Case {
        int m_presses;
        std::vector<std::string> lines;
        bool plays_after_next_pass;
        std::size_t names_taken;
    };
    const Case cases[] = {
        {1, {"Music turned off."}, false, 1},
        {2, {"Music turned off.", "Starting music playback.", "Music turned on."}, true, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.m_presses);
        sound.set_music_active(true);
        sound.stop_music();
        // Waits until the stream is quiet and shows that the previous case left no notification
        // behind. One left over would take a name in the passes below and spoil the count.
        ASSERT_EQ(count_music_ends(), 0);
        sound.set_music_active(true);
        sound.start_music();
        // Read after the start, so 1 is added for the name just taken. Beginning with eight names,
        // the first case ends with seven left. The second starts one more, leaving six, so queued
        // is 7; its two presses and the late notification bring the queue to 4, and 7 - 4 gives
        // the three names expected.
        const std::size_t queued = sound.music_queue().size() + 1;
        platform.lines.clear();
        for (int press = 0; press < each.m_presses; ++press) {
            push_key_down(SDLK_m);
        }
        event_pass(sound);
        EXPECT_EQ(lines_after_clearing(), each.lines);
        event_pass(sound);
        EXPECT_EQ(Mix_PlayingMusic() == 1, each.plays_after_next_pass);
        EXPECT_EQ(sound.current_track().has_value(), each.plays_after_next_pass);
        EXPECT_EQ(queued - sound.music_queue().size(), each.names_taken);
    }
}

TEST_F(SoundTest, AForcedTrackIsHeardForOnePassThenTheQueueTakesOver) {
    sound.play_menu_music();
    const std::vector<std::string> queue = sound.music_queue();
    platform.lines.clear();
    sound.force_play_music();
    ASSERT_TRUE(sound.current_track().has_value());
    EXPECT_EQ(lines_after_clearing(),
              std::vector<std::string>{"Forced play: " + *sound.current_track()});
    EXPECT_EQ(sound.music_queue(), queue);
    // Delivers the notification of the menu music that force_play_music halted; the manager
    // answers it with the front of the queue, although the forced track has not ended.
    event_pass(sound);
    EXPECT_EQ(sound.current_track(), queue.front());
    EXPECT_EQ(sound.music_queue().size(), queue.size() - 1);
}

TEST_F(SoundTest, ForcedPlayWithTheSwitchOffHaltsAndStaysSilent) {
    sound.play_menu_music();
    sound.stop_music();
    platform.lines.clear();
    // The switch is judged before anything is played, so there is no line, no music and no current
    // track.
    sound.force_play_music();
    EXPECT_TRUE(platform.lines.empty());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(sound.current_track().has_value());
}

TEST_F(SoundTest, TheNinthOverlappingEffectIsDroppedAndStopSfxSparesTheMusic) {
    sound.play_menu_music();
    // Eight channels take the first eight effects, and all of them are still sounding at the ninth
    // call. The menu music does not use one of these channels, which is why it survives stop_sfx.
    for (int frame = 0; frame < 9; ++frame) {
        sound.play_sfx("powerup_active");
    }
    EXPECT_EQ(Mix_Playing(-1), 8);
    sound.stop_sfx();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SoundTest, EffectsWithoutARowOrWithTheSwitchOffDoNothing) {
    sound.play_sfx("win");
    sound.play_sfx("no such effect");
    sound.toggle_sfx();
    sound.play_sfx("pickup_snow");
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(sound.sfx_status(), "Off");
    sound.toggle_sfx();
    sound.play_sfx("pickup_snow");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(lines_after_clearing(), (std::vector<std::string>{"SFX Off", "SFX On"}));
    // The effects switch was turned off and on again; the music switch is separate and has not
    // moved.
    EXPECT_EQ(sound.music_status(), "On");
}

TEST_F(SoundTest, EffectsKeepTheVolumeTheyStartedWith) {
    // Lands on channel 0 and the later one on channel 1. The volume change between them must not
    // reach the effect that is already playing; 0.2 * 128 is 25.6, kept as 26.
    sound.play_sfx("pickup_snow");
    sound.set_volume(1.0);
    sound.play_sfx("pickup_snow");
    EXPECT_EQ(Mix_Volume(0, -1), 26);  // 0.2 of the mixer's 128 steps
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
}

TEST_F(SoundTest, VolumeIsLimitedToZeroToOneAndThePlayingMusicFollows) {
    struct Case {
        double asked;
        double kept;
        int mixer;
    };
    // The last column is the mixer's own scale: 0.5 * 128 is 64, and the limits give 128 and 0.
    const Case cases[] = {{1.5, 1.0, MIX_MAX_VOLUME}, {-0.2, 0.0, 0}, {0.5, 0.5, 64}};
    sound.start_music();
    for (const Case& each : cases) {
        sound.set_volume(each.asked);
        EXPECT_DOUBLE_EQ(sound.volume(), each.kept);
        EXPECT_EQ(Mix_VolumeMusic(-1), each.mixer);
    }
}

TEST_F(SoundTest, AFileThatCannotBeLoadedStopsWithAnErrorNamingIt) {
    // Read before any case runs, since start_music takes this name off the queue.
    const std::string first_track = file_of(sound.music_queue().front());
    struct Case {
        std::string file;
        void (*play)(SoundManager&);
    };
    const Case cases[] = {
        {"sounds/menu.wav", [](SoundManager& s) { s.play_menu_music(); }},
        {"sounds/snow.wav", [](SoundManager& s) { s.play_sfx("pickup_snow"); }},
        {first_track, [](SoundManager& s) { s.start_music(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.file);
        // Removed after the manager has started, so the error has to come from loading at the
        // moment of play. If the first queued track happens to use the menu file, it is already
        // gone by the last case; remove then just returns false and does not throw.
        std::filesystem::remove(each.file);
        try {
            each.play(sound);
            // Reached when the play did not throw, which would mean the missing file went
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const SdlError& error) {
            EXPECT_NE(std::string(error.what()).find(each.file), std::string::npos);
        }
    }
}

class AppSoundTest : public ::testing::Test {
  protected:
    // Declared before the App, which loads its pictures, font and sounds from this directory while
    // it is being built.
    AssetDir dir;
    FakePlatform platform;
    App app{"Alpha 1.3.1a", platform};
};

TEST_F(AppSoundTest, EnteringEndlessTakesTwoNamesAndThePassAfterPlaysTheSecond) {
    // The first frame starts the menu music, so play_endless has something to end. An App on which
    // no frame has run would have no halt to be notified of.
    ASSERT_TRUE(app.run_frame());
    EXPECT_EQ(platform.lines, std::vector<std::string>{"Playing menu music"});
    const std::vector<std::string> queue = app.sound().music_queue();
    platform.lines.clear();
    app.play_endless();
    const std::vector<std::string> lines{"Starting music playback.",
                                         "Entering endless mode, starting music."};
    EXPECT_EQ(platform.lines, lines);
    EXPECT_EQ(app.sound().current_track(), queue[0]);
    // start_music works just on an idle stream, so the menu music had to be ended before queue[0]
    // could start. The notification of that end is still waiting; this pass delivers it, and the
    // manager moves on to queue[1] at once.
    app.handle_events();
    EXPECT_EQ(app.sound().current_track(), queue[1]);
    EXPECT_EQ(app.sound().music_queue().size(), queue.size() - 2);
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.2);
}

TEST_F(AppSoundTest, TheTimedModePrintsTwoForcedPlaysAroundItsStateLine) {
    app.play_timed();
    ASSERT_EQ(platform.lines.size(), 3U);
    EXPECT_TRUE(platform.lines[0].starts_with("Forced play: "));
    EXPECT_EQ(platform.lines[1], "Appstate: APPSTATE.TIMED");
    // The second forced play replaces the first, so the current track matches the last line and
    // not necessarily the first one.
    EXPECT_EQ(platform.lines[2], "Forced play: " + *app.sound().current_track());
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.5);
}

TEST_F(AppSoundTest, PauseAndResumeLeaveTheMusicAtHalfVolume) {
    // Endless mode plays at 0.2, as the test further up shows, so the 0.5 found at the end comes
    // from the two pause toggles. On the mixer's scale that is 64 of 128, and the music has to be
    // playing still.
    app.play_endless();
    app.pause_state_toggle();
    app.pause_state_toggle();
    EXPECT_DOUBLE_EQ(app.sound().volume(), 0.5);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AppSoundTest, F7PrintsThePlayingTrackAndMTurnsTheMusicOff) {
    app.play_endless();
    const std::string playing = *app.sound().current_track();
    platform.lines.clear();
    // F7 has to go in before M. Events are handled in the order they were queued, and once M has
    // turned the music off there is no current track left to print.
    push_key_down(SDLK_F7);
    push_key_down(SDLK_m);
    app.handle_events();
    const std::vector<std::string> lines{"current track: " + playing, "Music turned off."};
    EXPECT_EQ(platform.lines, lines);
}

}  // namespace
}  // namespace kelvara
