#include "platform/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

// Every sound of the game is WAV, which SDL_mixer decodes on its own: no decoder library is
// needed. A sound in another format adds its flag here.
constexpr int kDecoders = 0;
// Samples per mixing buffer: small enough that an effect starts within a frame or two.
constexpr int kMixBufferSamples = 1024;

}  // namespace

std::string audio_driver_name() {
    if (const char* current = SDL_GetCurrentAudioDriver()) {
        return current;
    }
    const char* requested = SDL_getenv("SDL_AUDIODRIVER");
    return requested != nullptr ? requested : "default";
}

MixerLibrary::MixerLibrary() {
    if ((Mix_Init(kDecoders) & kDecoders) != kDecoders) {
        const std::string error = SDL_GetError();
        // Mix_Init loads decoders one by one; those that did load are unloaded again.
        Mix_Quit();
        throw SdlError("Cannot load the sound decoders: " + error);
    }
}

MixerLibrary::~MixerLibrary() {
    Mix_Quit();
}

AudioDevice::AudioDevice() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kMixBufferSamples) != 0) {
        throw_sdl_error("Cannot open the audio device (driver " + audio_driver_name() + ")");
    }
}

AudioDevice::~AudioDevice() {
    Mix_CloseAudio();
}

}  // namespace kelvara
