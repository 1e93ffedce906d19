// Tells the launcher whether the game's audio device opens on this machine, before the game
// starts. It starts the video system first, exactly as the game does: the game stops there,
// before it touches audio, when it finds no display, and a player with no display should
// read only why the game stopped, not that it would have played silently. Then it opens the
// device as the game does (SDL's audio system on its default driver, then the mixer's open
// with the game's format) and closes it again.
//
// Its answer is one line on standard output: the audio driver's name when the device opens
// (exit 0), or "no-display" when the game would stop at its display (exit 3); nothing when
// the device cannot open (exit 1). The launcher runs it with standard error silenced, since the
// sound libraries report every device they fail to find there, and reads only standard output.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "platform/audio_device.hpp"
#include "platform/media_layer.hpp"

namespace {

constexpr int kNoDisplayStatus = 3;

// SDL itself from start to SDL_Quit; its systems are started one by one.
class Sdl {
  public:
    Sdl() : started_(SDL_Init(0) == 0) {}
    ~Sdl() { SDL_Quit(); }
    Sdl(const Sdl&) = delete;
    Sdl& operator=(const Sdl&) = delete;

    bool started() const { return started_; }

  private:
    bool started_;
};

// Whether the game would get past its display; it stops there otherwise.
bool video_starts() {
    try {
        kelvara::start_video();
        return true;
    } catch (const kelvara::SdlError&) {
        return false;
    }
}

}  // namespace

int main(int, char**) {
    try {
        Sdl sdl;
        if (!sdl.started()) {
            return 1;
        }
        if (!video_starts()) {
            std::printf("no-display\n");
            return kNoDisplayStatus;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
