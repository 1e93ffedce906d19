#include "platform/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/sdl_error.hpp"

namespace kelvara {
namespace {

// Every sound of the game is WAV, which SDL_mixer decodes on its own: no decoder library is
// needed. A sound in another format adds its flag here.
constexpr int kDecoders = 0;
// Samples per mixing buffer: small enough that an effect starts within a frame or two.
constexpr int kMixBufferSamples = 1024;
// The driver that goes quiet, rather than reporting, when its server goes away.
constexpr std::string_view kUnreportingDriver = "pipewire";
// SDL numbers open devices from 1 and keeps few; the game opens one, the mixer's.
constexpr SDL_AudioDeviceID kHighestDeviceId = 16;

// The open output device that plays (not paused), or 0.
SDL_AudioDeviceID playing_device() {
    for (SDL_AudioDeviceID id = 1; id <= kHighestDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            return id;
        }
    }
    return 0;
}

void post_device_loss(SDL_AudioDeviceID device) {
    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = device;
    event.adevice.iscapture = 0;
    SDL_PushEvent(&event);
}

}  // namespace

bool PullWatch::stalled(Uint64 now_ms, std::uint64_t pulls, bool playing) {
    const bool on_time = last_look_ms_ && now_ms - *last_look_ms_ <= 2 * kLookEveryMs;
    if (on_time && playing && pulls == last_pulls_) {
        silent_ms_ += now_ms - *last_look_ms_;
    } else {
        silent_ms_ = 0;
    }
    last_look_ms_ = now_ms;
    last_pulls_ = pulls;
    return silent_ms_ >= kSilentMs;
}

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
    if (audio_driver_name() == kUnreportingDriver) {
        Mix_SetPostMix(&AudioDevice::count_pull, this);
        watcher_.emplace(std::chrono::milliseconds(PullWatch::kLookEveryMs),
                         [this] { return look_for_stall(); });
    }
}

AudioDevice::~AudioDevice() {
    watcher_.reset();  // stops the watch and waits for its look
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
}

void AudioDevice::count_pull(void* device, Uint8*, int) {
    static_cast<AudioDevice*>(device)->pulls_.fetch_add(1, std::memory_order_relaxed);
}

bool AudioDevice::look_for_stall() {
    const SDL_AudioDeviceID device = playing_device();
    if (watch_.stalled(SDL_GetTicks64(), pulls_.load(std::memory_order_relaxed), device != 0)) {
        stalled_ = true;
        post_device_loss(device);
        return false;
    }
    return true;
}

void AudioDevice::play_on_unheard() {
    if (!stalled_.exchange(false)) {
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int mixing_channels = Mix_AllocateChannels(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    if (SDL_AudioInit("dummy") != 0 ||
        Mix_OpenAudio(frequency, format, channels, kMixBufferSamples) != 0) {
        throw_sdl_error("Cannot play on without sound (driver dummy)");
    }
    Mix_AllocateChannels(mixing_channels);
}

}  // namespace kelvara
