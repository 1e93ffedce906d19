#include "platform/platform.hpp"

#include <iostream>

namespace kelvara {

SdlPlatform::SdlPlatform(std::uint64_t seed) : random_(seed) {}

std::uint32_t SdlPlatform::ticks() const {
    return SDL_GetTicks();
}

bool SdlPlatform::key_held(SDL_Scancode key) const {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return key >= 0 && key < count && state[key] != 0;
}

Point SdlPlatform::mouse_position() const {
    Point position;
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

void SdlPlatform::wait(std::uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

void SdlPlatform::print_line(std::string_view line) {
    // Flushed per line so a terminal, a pipe or a log follower sees it at once.
    std::cout << line << std::endl;
}

}  // namespace kelvara
