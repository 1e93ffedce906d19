#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/background_watch.hpp"

namespace kelvara {

// The audio driver SDL runs, or before it runs the one asked for ("default" when none was).
std::string audio_driver_name();

// SDL_mixer itself, from its start to its Mix_Quit, which unloads whatever decoder libraries
// it took in. Its owner declares it before the device and every chunk or music, so it quits
// after they are all gone.
class MixerLibrary {
  public:
    // Throws SdlError when a decoder the game's sounds need cannot be loaded.
    MixerLibrary();
    ~MixerLibrary();
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;
};

// Judges, from looks at regular moments, whether an audio device that counts as playing has
// stopped pulling sound from the mixer. A device pulls every few hundredths of a second; one
// silent for seconds, at looks that each came on time, is no longer driven. A look that comes
// late (the whole process was stopped, or starved of the processor) starts the count again:
// the device's thread may have been held as long.
class PullWatch {
  public:
    static constexpr Uint64 kLookEveryMs = 250;
    static constexpr Uint64 kSilentMs = 3000;

    // One look: the time in milliseconds, the pulls counted so far and whether the device plays
    // (open and not paused). True once the device has been silent for kSilentMs.
    bool stalled(Uint64 now_ms, std::uint64_t pulls, bool playing);

  private:
    std::optional<Uint64> last_look_ms_;
    std::uint64_t last_pulls_ = 0;
    Uint64 silent_ms_ = 0;
};

// The mixer's hold on the audio device: opened with the mixer's default output format while it
// lives, closed when dropped. Its owner declares it before any chunk or music so the device
// closes after they are freed.
//
// SDL reports a lost device with SDL_AUDIODEVICEREMOVED and then goes on pulling the mixer at
// the device's pace, unheard. Its pipewire driver does neither when the server goes away: the
// stream is simply no longer driven, and music stands still. On that driver a watch counts the
// mixer's pulls and, when they stop while the device plays, posts the same event itself.
class AudioDevice {
  public:
    // Throws SdlError naming the audio driver and SDL's reason when the device cannot open.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // After the watch reported the device lost: opens the mixer again, in the same format, on
    // SDL's dummy driver, so that sound is mixed at the device's pace into nothing and tracks
    // end as before. The music that stood still is halted on the way, which ends its track. Does
    // nothing when the watch reported nothing (SDL pulls a lost device on its own). Throws
    // SdlError when even the dummy driver cannot open.
    void play_on_unheard();

  private:
    static void count_pull(void* device, Uint8* stream, int bytes);
    // One look of the watch; false once it has reported the device lost.
    bool look_for_stall();

    std::atomic<std::uint64_t> pulls_{0};
    std::atomic<bool> stalled_{false};
    PullWatch watch_;
    // Declared last, so it stops before anything it reads goes.
    std::optional<BackgroundWatch> watcher_;
};

}  // namespace kelvara
