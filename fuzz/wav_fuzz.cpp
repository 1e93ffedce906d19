// Any bytes as one of the game's sounds, through the game's own loaders: the WAV check, then
// SDL_mixer loading it as music and as an effect, on SDL's dummy audio driver with the mixer
// set up as the game sets it up.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "cpu_budget.hpp"
#include "platform/file_damage.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl_error.hpp"
#include "platform/sdl_handles.hpp"

namespace {

constexpr const char* kName = "sounds/snow.wav";

kelvara::StreamPtr open_bytes(std::span<const unsigned char> bytes) {
    return kelvara::StreamPtr(kelvara::memory_stream(bytes));
}

// Music and effect are each tried, as the game may play a sound either way.
template <typename Load>
void try_loading(Load load) {
    try {
        load();
    } catch (const kelvara::SdlError&) {
        // Refused with a reason, as the game stops on a bad sound.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::abort();
    }
    try {
        // Opens the device and sets SDL up for reading sounds as the game does; it lives, and
        // holds the device open, until the run ends.
        static const kelvara::SdlMixer mixer;
    } catch (const kelvara::SdlError&) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const kelvara::fuzz::CpuBudget budget;
    const std::span<const unsigned char> bytes(data, size);
    try {
        kelvara::check_sound(open_bytes(bytes), kName);
    } catch (const kelvara::SdlError&) {
        return 0;
    }
    try_loading([&bytes] { kelvara::load_music(open_bytes(bytes), kName); });
    try_loading([&bytes] { kelvara::load_effect(open_bytes(bytes), kName); });
    return 0;
}
