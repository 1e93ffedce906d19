#include "platform/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

// 8 effect channels: at most that many effects overlap; one more is dropped.
constexpr int kEffectChannels = 8;
// Samples per mixing buffer: small enough that an effect starts within a frame or two.
constexpr int kMixBufferSamples = 1024;

std::string audio_driver_name() {
    if (const char* current = SDL_GetCurrentAudioDriver()) {
        return current;
    }
    const char* requested = SDL_getenv("SDL_AUDIODRIVER");
    return requested != nullptr ? requested : "default";
}

}  // namespace

AudioDevice::AudioDevice() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kMixBufferSamples) != 0) {
        throw_sdl_error("Cannot open the audio device (driver " + audio_driver_name() + ")");
    }
    Mix_AllocateChannels(kEffectChannels);
}

AudioDevice::~AudioDevice() {
    Mix_CloseAudio();
}

}  // namespace kelvara
