#include "platform/frame_clock.hpp"

#include <algorithm>

namespace kelvara {

FrameClock::FrameClock(Platform& platform, int frames_per_second)
    : platform_(platform), frame_length_(1000.0 / frames_per_second) {}

double FrameClock::predicted_work() const {
    return *std::max_element(recent_work_.begin(), recent_work_.end()) + kMargin;
}

void FrameClock::wait_to_work() {
    const double now = platform_.precise_ticks();
    const double next_beat = beat_ + frame_length_;
    // The first frame, and the first after a stall, starts at once and sets the beat from now.
    if (beat_ < 0.0 || now > next_beat) {
        beat_ = now + predicted_work();
        work_started_ = now;
        return;
    }
    beat_ = next_beat;
    const double wake = beat_ - predicted_work();
    if (wake > now) {
        platform_.wait_until(wake);
    }
    // The work counts from the moment the thread really woke. A busy machine wakes it late now
    // and then; that delays a loop that wakes on the beat just as much, so it is left out of
    // the prediction, which would otherwise grow by the worst lateness and make every key wait
    // for it.
    work_started_ = platform_.precise_ticks();
}

void FrameClock::wait_to_present() {
    const double now = platform_.precise_ticks();
    remember_work(now - work_started_);
    if (now < beat_) {
        platform_.wait_until(beat_);
    } else {
        ++late_frames_;
    }
}

void FrameClock::remember_work(double milliseconds) {
    recent_work_.at(next_slot_) = milliseconds;
    next_slot_ = (next_slot_ + 1) % recent_work_.size();
}

}  // namespace kelvara
