#pragma once

#include <concepts>

#include "platform/geometry.hpp"

namespace kelvara {

// Anything placed on the play field by a `rect`: the player and every falling object.
template <class T>
concept HasRect = requires(const T& object) {
    { object.rect } -> std::convertible_to<Rect>;
};

// The one contact test of the game, between the player and an object or between two objects:
// their rects' interiors overlap. Touching edges and empty rects never count.
bool collide(const HasRect auto& first, const HasRect auto& second) {
    return first.rect.collides(second.rect);
}

}  // namespace kelvara
