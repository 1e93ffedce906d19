/*
 * Throws with SDL's latest error text, so call it right after the failure.
 */
#include "platform/sdl_error.hpp"

#include <SDL.h>

namespace kelvara {

void throw_sdl_error(const std::string& what) {
    throw SdlError(what + ": " + SDL_GetError());
}

}  // namespace kelvara
