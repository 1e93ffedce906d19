#pragma once

#include <cstdint>

#include "platform/platform.hpp"

namespace kelvara {

// Caps the frame rate by waiting (not spinning) until the next frame is due.
class FrameClock {
  public:
    explicit FrameClock(Platform& platform) : platform_(platform) {}

    // Waits so that at most `frames_per_second` calls return per second.
    void tick(int frames_per_second);

  private:
    Platform& platform_;
    double next_frame_due_ = -1.0;  // in precise ticks; below zero until the first tick
};

}  // namespace kelvara
