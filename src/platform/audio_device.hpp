#pragma once

#include <string>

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

// The mixer's hold on the audio device: opened with the mixer's default output format while it
// lives, closed when dropped. Its owner declares it before any chunk or music so the device
// closes after they are freed.
class AudioDevice {
  public:
    // Throws SdlError naming the audio driver and SDL's reason when the device cannot open.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

}  // namespace kelvara
