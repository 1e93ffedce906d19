#include "platform/beat_gate.hpp"

namespace kelvara {

BeatGate::BeatGate(int frames_per_second) : frame_length_(1000.0 / frames_per_second) {}

bool BeatGate::opens(double now) {
    if (next_beat_ >= 0.0 && now < next_beat_ - kEarliness) {
        return false;
    }
    // After a stall of more than a frame (a hidden tab gets no callbacks) the beats start again
    // from now, so the game never races through frames to catch up.
    const bool stalled = next_beat_ < 0.0 || now > next_beat_ + frame_length_;
    next_beat_ = (stalled ? now : next_beat_) + frame_length_;
    return true;
}

}  // namespace kelvara
