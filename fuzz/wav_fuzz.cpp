// Any bytes as one of the game's sounds: the WAV check, then SDL_mixer loading it as music and
// as an effect, on SDL's dummy audio driver opened as the game opens its device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "cpu_budget.hpp"
#include "platform/mixer_handles.hpp"
#include "platform/wav_file.hpp"

namespace {

struct StreamDeleter {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamDeleter>;
using kelvara::ChunkPtr;
using kelvara::MusicPtr;

constexpr int kMixBufferSamples = 1024;

SDL_RWops* open_bytes(const std::uint8_t* data, size_t size) {
    return SDL_RWFromConstMem(data, static_cast<int>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A WAV cut short is refused when read, as in the game.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_Init(0) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kMixBufferSamples) != 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const kelvara::fuzz::CpuBudget budget;
    {
        const StreamPtr stream(open_bytes(data, size));
        if (!stream || kelvara::wav_fault(*stream)) {
            return 0;
        }
    }
    const MusicPtr music(Mix_LoadMUS_RW(open_bytes(data, size), 1));
    const ChunkPtr effect(Mix_LoadWAV_RW(open_bytes(data, size), 1));
    return 0;
}
