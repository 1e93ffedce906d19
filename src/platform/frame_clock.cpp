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
    // The work counts from the moment it was meant to start: a late wake eats into the time
    // the prediction gave it, and the next prediction must cover that too.
    work_started_ = std::max(now, beat_ - predicted_work());
    if (work_started_ > now) {
        platform_.wait_until(work_started_);
    }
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
