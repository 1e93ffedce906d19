#pragma once

#include <SDL.h>

#include "platform/sdl_error.hpp"

namespace kelvara::testing {

// SDL started with the given systems for as long as a test runs; its event queue carries the
// end-of-music events.
class SdlSession {
  public:
    explicit SdlSession(Uint32 systems) {
        if (SDL_Init(systems) != 0) {
            throw_sdl_error("SDL_Init");
        }
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace kelvara::testing
