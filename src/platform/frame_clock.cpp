#include "platform/frame_clock.hpp"

namespace kelvara {

void FrameClock::tick(int frames_per_second) {
    const double frame_length = 1000.0 / frames_per_second;
    const double now = platform_.precise_ticks();
    // After a stall of more than a frame the schedule starts again from now, so the game
    // never races through frames to catch up.
    if (next_frame_due_ < 0.0 || now > next_frame_due_ + frame_length) {
        next_frame_due_ = now;
    }
    next_frame_due_ += frame_length;
    if (next_frame_due_ > now) {
        platform_.wait_until(next_frame_due_);
    }
}

}  // namespace kelvara
