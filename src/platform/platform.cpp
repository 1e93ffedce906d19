#include "platform/platform.hpp"

#include <iostream>

namespace kelvara {

SdlPlatform::SdlPlatform(std::uint64_t seed) : random_(seed) {}

std::uint32_t SdlPlatform::ticks() const {
    return SDL_GetTicks();
}

bool SdlPlatform::action_held(GameAction action) const {
    return keyboard_holds(action) || pad_holds(action);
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
