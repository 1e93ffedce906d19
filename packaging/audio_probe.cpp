// Tells the launcher whether the game's audio device opens on this machine, before the game
// starts. It opens the device exactly as the game does (SDL's audio system on its default
// driver, then the mixer's open with the game's format) and closes it again. It touches no
// display, so it answers on a server as well as on a desktop.
//
// On success it prints the driver's name on standard output and exits 0; on failure it prints
// nothing and exits 1. The launcher runs it with standard error silenced, since the sound
// libraries report every device they fail to find there, and reads only standard output.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "platform/audio_device.hpp"

namespace {

// SDL itself, for its audio system only, from start to SDL_Quit.
class SdlAudio {
  public:
    SdlAudio() : started_(SDL_Init(SDL_INIT_AUDIO) == 0) {}
    ~SdlAudio() { SDL_Quit(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool started() const { return started_; }

  private:
    bool started_;
};

}  // namespace

int main(int, char**) {
    try {
        SdlAudio sdl;
        if (!sdl.started()) {
            return 1;
        }
        kelvara::MixerLibrary mixer;
        kelvara::AudioDevice device;
        const char* driver = SDL_GetCurrentAudioDriver();
        std::printf("%s\n", driver != nullptr ? driver : "unknown");
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}
