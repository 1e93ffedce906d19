#include "platform/platform.hpp"

#include <iostream>

#include "platform/game_pad.hpp"

namespace kelvara {

bool Platform::pad_holds(GameAction action) const {
    return pad_ != nullptr && pad_->holds(action);
}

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

void SdlPlatform::print_line(std::string_view line) {
    // Flushed per line so a terminal, a pipe or a log follower sees it at once.
    std::cout << line << std::endl;
}

void SdlPlatform::print_error_line(std::string_view line) {
    std::cerr << line << std::endl;
}

}  // namespace kelvara
