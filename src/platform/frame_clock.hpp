#pragma once

#include <array>
#include <cstddef>

#include "platform/platform.hpp"

namespace kelvara {

// Paces the frame loop at a fixed rate and shows each frame on its beat. A frame's work (its
// events, update and drawing) takes longer on some frames than on others, so a loop that wakes
// on the beat and presents when the work is done shows its frames unevenly. This clock instead
// wakes early, by a prediction of the frame's work, and holds the finished frame until the
// beat: the frames come evenly, and the events are read as late as the prediction allows, so
// a key costs no more delay than in a loop that presents at once.
//
// A frame loop calls wait_to_work() before reading its events and wait_to_present() just
// before presenting. The thread sleeps in both; it never spins.
class FrameClock {
  public:
    FrameClock(Platform& platform, int frames_per_second);

    // Sleeps until this frame's work should start: its beat less the predicted work. After a
    // stall of more than a frame (a dragged window, a suspended process) the beat starts again
    // from now, so the loop never races through frames to catch up.
    void wait_to_work();
    // Notes how long the work took, then sleeps until the frame's beat. A frame whose work ran
    // past its beat returns at once, and the prediction grows to cover it.
    void wait_to_present();

    // How long before its beat the next frame's work starts, in milliseconds: the longest work
    // of the last few frames, plus a margin.
    double predicted_work() const;
    // The moment the current frame is due on the window, in precise ticks.
    double beat() const { return beat_; }
    // How many frames so far were ready only after their beat.
    long late_frames() const { return late_frames_; }

    // The frames whose work the prediction remembers, and what it adds on top: enough to cover
    // a pattern of heavier frames (the menu redraws its backdrop every third frame) and the
    // timer's usual lateness in waking.
    static constexpr std::size_t kRememberedFrames = 30;
    static constexpr double kMargin = 0.3;

  private:
    void remember_work(double milliseconds);

    Platform& platform_;
    double frame_length_;
    double beat_ = -1.0;  // below zero until the first frame
    double work_started_ = 0.0;
    std::array<double, kRememberedFrames> recent_work_{};
    std::size_t next_slot_ = 0;
    long late_frames_ = 0;
};

}  // namespace kelvara
