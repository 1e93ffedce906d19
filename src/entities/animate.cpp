/*
 * Steps through a frame list by counting updates: the index advances after `frame_delay` calls,
 * wraps at the end and becomes 0 for an empty list.
 */
#include "entities/animate.hpp"

#include <utility>

namespace kelvara {

Animation::Animation(Frames frames, int frame_delay)
    : frames(std::move(frames)), frame_delay(frame_delay) {}

void Animation::update() {
    ++frame_timer;
    if (frame_timer >= frame_delay) {
        frame_timer = 0;
        current_frame = frames.empty() ? 0 : (current_frame + 1) % frames.size();
    }
}

void Animation::reset() {
    current_frame = 0;
    frame_timer = 0;
}

}  // namespace kelvara
